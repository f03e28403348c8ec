# The full shell's launcher in a real window, driven as a user would: every card shows its
# picture, a search narrows the cards, Enter on a card opens the application in a process of its
# own, and the application stays open when the launcher closes.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/baslatici_lib.sh"
fresh_user
app_pid=""
trap 'kill $(jobs -p) $app_pid 2>/dev/null || true; rm -rf "$HOME"' EXIT

"$KORVEL_BUILD/korvel" 2>"$HOME/launcher.log" &
launcher=$!
window=$(wait_window '^KORVEL Masaüstü$') || { cat "$HOME/launcher.log" >&2; fail "no launcher window"; }
until_ok 60 every_picture_shown "$window" || { shot baslatici-bos; fail "the launcher page did not paint its cards"; }
shot baslatici
footer_look "$window" | grep -qx amber || fail "badge not in the not-installed look"

# a search typed in capitals (Turkish rules: I is dotless ı) leaves the one matching card, first
type_keys "$window" type --delay 30 "YIKAMA"
until_ok 15 nothing_at "$window" 2 || { shot baslatici-arama; fail "the search did not narrow the cards"; }
picture_at "$window" 1 || fail "no card left after the search"
shot baslatici-arama

# Tab moves from the search field to the card; Enter on it opens YELSU in a process of its own
type_keys "$window" key Tab
type_keys "$window" key Return
app=$(wait_window '^YELSU$|— YELSU$') || fail "no YELSU window after Enter on its card"
xprop -id "$app" WM_CLASS | grep -q '"KORVEL.Masaustu.yelsu", "KORVEL.Masaustu.yelsu"' ||
  fail "window class: $(xprop -id "$app" WM_CLASS)"
app_pid=$(xdotool getwindowpid "$app")
[ "$app_pid" != "$launcher" ] || fail "the application opened in the launcher's process"
[ "$(readlink "/proc/$app_pid/exe")" = "$(readlink -f "$KORVEL_BUILD/korvel")" ] ||
  fail "not started from the running executable: $(readlink "/proc/$app_pid/exe")"
shot baslatici-yelsu

# closing the launcher ends its process; the application goes on
type_keys "$window" key alt+F4
ends "$launcher" || { kill "$launcher"; fail "the launcher did not end after its window closed"; }
kill -0 "$app_pid" 2>/dev/null || fail "the application ended with the launcher"
xdotool getwindowname "$app" >/dev/null 2>&1 || fail "the application's window is gone"
echo "ok"
