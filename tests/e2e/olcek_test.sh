# The launcher and the label program at GTK's scale 2 open with the same logical size as at
# scale 1. Scale 1 runs on the test display (1280 x 800), scale 2 on a display of twice that
# size, so that both screens are 1280 x 800 logical pixels and every size the X server reports
# at scale 2 is twice the logical one. Screenshots of both runs: e2e-ekran/olcek-*.png.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

scale=${KORVEL_OLCEK:-}
if [ -z "$scale" ]; then
  KORVEL_OLCEK=1 bash "$0"
  KORVEL_OLCEK=2 KORVEL_EKRAN_BOYUTU=2560x1600 env -u KORVEL_DISPLAY \
    "$KORVEL_SOURCE/tools/xekran" bash "$0"
  exit
fi
fresh_user
export GDK_SCALE=$scale
# WebKit's frames reach the window through shared memory on a display without a graphics device,
# as here; at a scale above 1 that path paints nothing, its older one does.
[ "$scale" = 1 ] || export WEBKIT_DISABLE_DMABUF_RENDERER=1
data="$HOME/.local/share/KORVEL/Veri"

times() { echo "$(($1 * scale)) $(($2 * scale))"; }
size_of() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$WIDTH $HEIGHT"; }
minimum_of() {
  xprop -id "$1" WM_NORMAL_HINTS |
    sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p'
}
# painted WINDOW X Y: the 40 x 40 logical pixels around X, Y of the window hold a picture, not
# one flat tone.
painted() {
  local s=$scale
  import -window "$1" -crop "$((40 * s))x$((40 * s))+$((($2 - 20) * s))+$((($3 - 20) * s))" \
    +repage "$HOME/area.png" 2>/dev/null || return 1
  awk -v d="$(convert "$HOME/area.png" -format '%[fx:standard_deviation]' info:)" \
    'BEGIN { exit !(d != "" && d > 0.08) }'
}
has_minimum() { [ "$(minimum_of "$1")" = "$(times 900 600)" ]; }
expect_size() {  # WINDOW WHAT WIDTH HEIGHT
  [ "$(size_of "$1")" = "$(times "$3" "$4")" ] ||
    fail "$2 at scale $scale: $(size_of "$1"), not $(times "$3" "$4")"
  until_ok 10 has_minimum "$1" ||
    fail "$2 at scale $scale: smallest size $(minimum_of "$1"), not $(times 900 600)"
}
# the label page has painted when the logo at the top of its side bar shows
pelta_painted() { painted "$1" 37 40; }
close() { kill "$1"; wait "$1" 2>/dev/null || true; }

# ---- the launcher: 1080 x 720, its first card's picture where it stands at scale 1
"$KORVEL_BUILD/korvel" 2>"$HOME/launcher.log" &
launcher=$!
window=$(wait_window '^KORVEL Masaüstü$') || { cat "$HOME/launcher.log" >&2; fail "no launcher window"; }
until_ok 60 painted "$window" 69 178 || { shot "olcek-$scale-baslatici-bos"; fail "the launcher did not paint at scale $scale"; }
expect_size "$window" launcher 1080 720
shot "olcek-$scale-baslatici"
close "$launcher"

# ---- the label program: maximized on first opening, then at a remembered normal rectangle
mkdir -p "$HOME/.local/share/Programs/KORVEL-pelta"
touch "$HOME/.local/share/Programs/KORVEL-pelta/PELTA.exe"
"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
until_ok 90 pelta_painted "$window" || { shot "olcek-$scale-pelta-bos"; fail "PELTA did not paint at scale $scale"; }
xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT || fail "PELTA not maximized at scale $scale"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = "$((1280 * scale))" ] || fail "maximized PELTA at scale $scale is $WIDTH wide"
until_ok 10 has_minimum "$window" || fail "PELTA at scale $scale: smallest size $(minimum_of "$window")"
shot "olcek-$scale-pelta-buyuk"
close "$pelta"

echo '[1,100,50,1100,750]' >"$data/pencere-pelta.json"
"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
until_ok 90 pelta_painted "$window" || { shot "olcek-$scale-pelta-bos"; fail "PELTA did not paint at scale $scale"; }
expect_size "$window" "restored PELTA" 1000 700
shot "olcek-$scale-pelta"
close "$pelta"
echo "ok at scale $scale"
