# The local programs in real windows. PELTA: a product added through the page lands in the shared
# product list, the window's placement is remembered, closing the window ends the process. OLVIN:
# the window goes fullscreen by itself, F10 reaches the page, which opens its PIN pad, and closing
# the window asks for the PIN.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
data="$HOME/.local/share/KORVEL/Veri"

# ---- PELTA
mark_installed pelta PELTA.exe
"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
# the page has painted when its purple "Yeni ürün" button shows (top right, window maximized)
until_ok 60 above 120x24+1110+38 0.35 || { shot pelta-bos; fail "the label page did not paint"; }

type_keys "$window" mousemove --sync 300 50 click 1
type_keys "$window" key ctrl+n
# the product dialog has opened, and later has taken every key typed, once its area stays the same
dialog=640x540+320+140
settled $dialog || fail "the product dialog did not settle"
xdotool type --delay 20 8690000000017
xdotool key Tab Tab
xdotool type --delay 20 "Cay 500 g"
xdotool key Tab
xdotool type --delay 20 "42,50"
settled $dialog || fail "the typed product did not settle"
xdotool key Return
until_ok 15 grep -qs '"barkod":"8690000000017"' "$data/urunler.json" ||
  { shot pelta-urun; fail "the product did not reach urunler.json"; }
grep -q '"ad":"Cay 500 g","fiyat":42.5' "$data/urunler.json" || fail "product record: $(cat "$data/urunler.json")"
shot pelta-urun-eklendi

until_ok 10 test -s "$data/pencere-pelta.json" || fail "no placement file"
grep -Eq '^\[3,-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+\]$' "$data/pencere-pelta.json" ||
  fail "placement: $(cat "$data/pencere-pelta.json")"

type_keys "$window" key alt+F4
ends "$pelta" || { kill "$pelta"; fail "PELTA did not end after its window closed"; }

# ---- OLVIN
mark_installed olvin OLVIN.exe
"$KORVEL_BUILD/korvel-olvin" 2>"$HOME/olvin.log" &
olvin=$!
window=$(wait_window '^OLVIN Kiosk$') || { cat "$HOME/olvin.log" >&2; fail "no OLVIN window"; }
until_ok 60 fullscreen "$window" || fail "the kiosk did not go fullscreen"
# painted: the middle of the screen is the kiosk's dark background, not the control's grey
pin_area=200x60+540+180
until_ok 60 below $pin_area 0.15 || { shot olvin-bos; fail "the kiosk page did not paint"; }
sleep 1
shot olvin-tam-ekran

type_keys "$window" mousemove --sync 640 700 click 1
opened=""
for _ in 1 2 3 4 5; do
  type_keys "$window" key F10
  if until_ok 4 above $pin_area 0.18; then opened=yes; break; fi
done
shot olvin-pin
[ -n "$opened" ] || fail "F10 did not open the PIN pad"

type_keys "$window" key Escape
# fullscreen, the kiosk asks for the PIN before it closes
type_keys "$window" key alt+F4
until_ok 5 above $pin_area 0.18 || fail "closing the kiosk did not ask for the PIN"
type_keys "$window" key 5 8 6 0
ends "$olvin" || { kill "$olvin"; fail "OLVIN did not end after its window closed"; }
echo "ok"
