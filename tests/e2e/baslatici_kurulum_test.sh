# Installing the suite from the launcher as a user does: two cards ticked for desktop shortcuts,
# "Bu bilgisayara kur"; the files land, the badge turns green, a card then opens the installed
# copy, and the installed copy started with --kaldir removes the installation again.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/baslatici_lib.sh"
fresh_user
app_pid=""
trap 'kill $(jobs -p) $app_pid 2>/dev/null || true; rm -rf "$HOME"' EXIT
programs="$HOME/.local/share/Programs/KORVEL"
installed="$programs/KORVEL.exe"
start_menu="$HOME/.local/share/applications/KORVEL"
desktop="$HOME/Desktop"
mkdir -p "$desktop"  # made by the desktop session on a real machine

"$KORVEL_BUILD/korvel" 2>"$HOME/launcher.log" &
launcher=$!
window=$(wait_window '^KORVEL Masaüstü$') || { cat "$HOME/launcher.log" >&2; fail "no launcher window"; }
until_ok 60 every_picture_shown "$window" || { shot kurulum-bos; fail "the launcher page did not paint its cards"; }

# "Masaüstü kısayolu seç", then a click on DORUN (1st card) and on ARVELO (10th) ticks them
click "$window" 775 690
click "$window" 69 178
click "$window" 328 434
shot kurulum-secim
click "$window" 969 690
until_ok 60 eval '[ "$(footer_look "$window")" = green ]' || { shot kurulum-rozet; fail "the badge did not turn green"; }
shot kurulum-kuruldu

[ -x "$installed" ] || fail "no installed executable"
cmp -s "$installed" "$KORVEL_BUILD/korvel" || fail "the installed executable is not a copy of the running one"
for key in dorun kesat mivel belvar zomra ravek sondu tuvak yelsu lms korvel pelta olvin; do
  [ -s "$programs/simge/$key.ico" ] || fail "icon $key.ico missing"
done
[ -e "$start_menu/KORVEL Masaüstü.desktop" ] || fail "no Start-menu shortcut: $(ls "$start_menu" 2>&1)"
[ -e "$start_menu/ARVELO.desktop" ] && [ -e "$start_menu/TUVAK.desktop" ] || fail "Start menu: $(ls "$start_menu")"
# desktop: the suite and the two ticked applications
[ "$(ls "$desktop" | sort | tr '\n' '|')" = "ARVELO.desktop|DORUN.desktop|KORVEL Masaüstü.desktop|" ] ||
  fail "desktop: $(ls "$desktop")"

# Enter on a card now opens the installed copy
click "$window" 912 43
type_keys "$window" type --delay 30 "arvelo"
until_ok 15 nothing_at "$window" 2 || { shot kurulum-arama; fail "the search did not narrow the cards"; }
type_keys "$window" key Tab Return
app=$(wait_window '^ARVELO$|— ARVELO$') || fail "no ARVELO window"
app_pid=$(xdotool getwindowpid "$app")
[ "$(readlink "/proc/$app_pid/exe")" = "$installed" ] ||
  fail "ARVELO was not started from the installed copy: $(readlink "/proc/$app_pid/exe")"

type_keys "$window" key alt+F4
ends "$launcher" || { kill "$launcher"; fail "the launcher did not end after its window closed"; }
kill -0 "$app_pid" 2>/dev/null || fail "the application ended with the launcher"

# the installed copy removes the installation
"$installed" --kaldir 2>"$HOME/kaldir.log" &
remover=$!
box=$(wait_window '^KORVEL Masaüstü$') || { cat "$HOME/kaldir.log" >&2; fail "no removal message"; }
shot kurulum-kaldirildi
press "$box" Return
ends "$remover" || { kill "$remover"; fail "the removal did not end after its message"; }
until_ok 30 eval '[ ! -e "$programs" ]' || fail "the install folder is still there: $(ls -R "$programs")"
[ ! -e "$start_menu" ] || fail "the Start-menu folder is still there"
[ -z "$(ls "$desktop")" ] || fail "desktop shortcuts left: $(ls "$desktop")"
echo "ok"
