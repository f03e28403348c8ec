# An application opened from the launcher comes in front of it and takes the focus: after a click
# on a card the application's new window (a process of its own) is the active one, above the
# launcher, and carries the startup id (with the time of the click) the launcher handed it.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/baslatici_lib.sh"
fresh_user
app_pid=""
# the application is no child of this shell: its end is waited for before its folders go
trap 'kill $(jobs -p) $app_pid 2>/dev/null || true
      [ -z "$app_pid" ] || until_ok 10 eval "! kill -0 $app_pid 2>/dev/null" || true
      rm -rf "$HOME"' EXIT

"$KORVEL_BUILD/korvel" 2>"$HOME/launcher.log" &
window=$(wait_window '^KORVEL Masaüstü$') || { cat "$HOME/launcher.log" >&2; fail "no launcher window"; }
until_ok 60 every_picture_shown "$window" || fail "the launcher page did not paint its cards"

# the search leaves YELSU's card first; the user clicks it and goes on pointing at the launcher
type_keys "$window" type --delay 30 "YIKAMA"
until_ok 15 nothing_at "$window" 2 || fail "the search did not narrow the cards"
click "$window" "${picture_columns[0]}" "${picture_rows[0]}"
app=$(wait_window '^YELSU$|— YELSU$') || fail "no YELSU window after a click on its card"
app_pid=$(xdotool getwindowpid "$app")

front() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$app" ] &&
    # the topmost of the two in the window manager's stacking order
    xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' |
      awk -v a="$(printf '0x%x' "$app")" -v l="$(printf '0x%x' "$window")" '
        { for (i = 5; i <= NF; i++) { if ($i == a) pa = i; if ($i == l) pl = i } }
        END { exit !(pa > pl) }'
}
until_ok 20 front || {
  shot uygulama-onde
  fail "the application is not in front: active $(xdotool getactivewindow 2>/dev/null), application $app"
}
# what lets a window manager that guards the focus give it to the new window: the startup id
# holds the time of the click, the launcher's last input
clicked=$(xprop -id "$window" _NET_WM_USER_TIME | awk '{ print $NF }')
# (GTK puts it on the program's leader window)
leader=$(xprop -id "$app" WM_CLIENT_LEADER | awk '{ print $NF }')
startup=$(xprop -id "$leader" _NET_STARTUP_ID)
case "$startup" in
  *"_TIME$clicked\"") ;;
  *) fail "startup id $startup, not of the click at $clicked" ;;
esac
echo "ok"
