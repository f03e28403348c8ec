# The session ends while something is still to be written, in the real window: the signal a
# session end sends (SIGTERM, and SIGHUP) reaches the label program as soon as its window shows a
# product saved, within the page's 350 ms write delay on a machine that is not too busy. The
# program writes first and then ends at once.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
data="$HOME/.local/share/KORVEL/Veri"
mark_installed pelta PELTA.exe

# ends_soon PID: the process is gone within 5 s of the signal (the window's bound is 3 s).
ends_soon() {
  until_ok 5 eval "! kill -0 $1 2>/dev/null"
}

# signal_once SIGNAL PID CONDITION…: sends the signal as soon as the condition holds on screen: the
# page has done what was typed (a session end does not wait for keys still on their way).
signal_once() {
  local signal=$1 pid=$2
  shift 2
  until_ok 20 "$@" || { shot oturum-sonu; fail "the page did not show what was typed"; }
  kill -"$signal" "$pid"
}

for signal in TERM HUP; do
  "$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
  pelta=$!
  window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
  until_ok 60 above 120x24+1110+38 0.35 || { shot oturum-pelta-bos; fail "the label page did not paint"; }
  dialog=640x540+320+140
  type_keys "$window" mousemove --sync 300 50 click 1
  type_keys "$window" key ctrl+n
  settled $dialog || fail "the product dialog did not settle"
  code=86900000001$([ $signal = TERM ] && echo 17 || echo 24)
  xdotool type --delay 20 "$code"
  xdotool key Tab Tab
  xdotool type --delay 20 "Oturum sonu $signal"
  xdotool key Tab
  xdotool type --delay 20 "12,50"
  settled $dialog || fail "the typed product did not settle"
  before=$(area_sum $dialog)
  xdotool key Return
  signal_once $signal "$pelta" eval '[ "$(area_sum $dialog)" != "$before" ]'  # the dialog went
  ends_soon "$pelta" || { kill -9 "$pelta"; fail "PELTA did not end within 5 s of SIG$signal"; }
  grep -q "\"barkod\":\"$code\"" "$data/urunler.json" 2>/dev/null ||
    { cat "$HOME/pelta.log" >&2; fail "the product saved before SIG$signal is not on disk: $(cat "$data/urunler.json" 2>&1)"; }
done
echo ok
