# The lms edition started by a new user asks whether to install itself; No opens the window
# without installing anything.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user

"$KORVEL_BUILD/korvel-lms" 2>"$HOME/log" &
program=$!

question=$(wait_window '^ARVELO Kurulum$')
[ "$(xdotool getwindowname "$question")" = "ARVELO Kurulum" ] || fail "caption"
shot tekil-kurulum-sorusu

press "$question" alt+h
window=$(wait_window '^ARVELO$|— ARVELO$') || { cat "$HOME/log" >&2; fail "no window after No"; }
shot tekil-kurulum-hayir

[ ! -e "$HOME/.local/share/Programs/KORVEL-lms" ] || fail "installed although the answer was No"
# the edition's taskbar identity is the class of its window
xprop -id "$window" WM_CLASS | grep -q '"KORVEL.lms", "KORVEL.lms"' || fail "$(xprop -id "$window" WM_CLASS)"

# close the application's window as a user does and let the process end
press "$window" alt+F4
deadline=$((SECONDS + 30))
while [ $SECONDS -lt $deadline ] && kill -0 "$program" 2>/dev/null; do sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
  kill "$program"
  fail "the process did not end after its window closed"
fi
wait "$program" || fail "exit status $?"
echo "ok"
