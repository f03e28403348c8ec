# The kiosk left alone on the shop floor, in its real window: a close asked for at the screen and
# the keys a customer can reach leave it running (the close opens the PIN pad, the PIN closes it);
# a killed web process gives a page that answers scans again within 5 s; under --surekli a killed
# kiosk is back within 5 s and answers a scan; four web-process kills within a minute stop the
# label program on its own page until the user tries again.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/kiosk_lib.sh"
fresh_user
data="$HOME/.local/share/KORVEL/Veri"

mark_installed olvin OLVIN.exe
mark_installed pelta PELTA.exe

# answers WINDOW CODE: a scan of an unknown code is counted in the statistics (the page answered
# it). A page that is loading again after its process was replaced may miss the keys of a scan:
# the scan is typed again when no count has come 10 s later, for up to a minute.
answers() {
  local window=$1 code=$2
  for _ in 1 2 3 4 5 6; do
    type_keys "$window" mousemove --sync 640 700 click 1
    xdotool type --delay 15 "$code"
    xdotool key Return
    if until_ok 10 grep -qs "\"$code\"" "$data/fiyat-istatistik.json"; then return 0; fi
  done
  return 1
}

# still_kiosk WHAT: the kiosk runs, covers the display and shows nothing over its screen.
still_kiosk() {
  kill -0 "$olvin" 2>/dev/null || fail "$1 ended the kiosk"
  fullscreen "$window" || { shot kiosk-tus; fail "$1 took the kiosk out of fullscreen"; }
  below $pin_area 0.15 || { shot kiosk-tus; fail "$1 opened something over the kiosk"; }
}

# ---- the close guard and the customer's keys
"$KORVEL_BUILD/korvel-olvin" 2>"$HOME/olvin.log" &
olvin=$!
open_kiosk
answers "$window" 111111 || fail "the kiosk did not answer a scan"
keys=(Escape ctrl+w ctrl+q ctrl+n ctrl+t ctrl+p ctrl+l F5 F11 F12 alt+Left Menu)
for key in "${keys[@]}"; do
  type_keys "$window" key "$key"
  still_kiosk "$key"
done
# the scan's keys come after all of them: what they did is on the screen by now
answers "$window" 222222 || fail "the kiosk did not answer a scan after the keys"
still_kiosk "one of ${keys[*]}"

type_keys "$window" key alt+F4
pin_pad_shows || { shot kiosk-kapat; fail "Alt+F4 did not open the PIN pad"; }
sleep 1
kill -0 "$olvin" 2>/dev/null || fail "Alt+F4 ended the kiosk"
shot kiosk-kapatma-pin
type_keys "$window" key Escape
pin_pad_gone || { shot kiosk-vazgec; cat "$HOME/olvin.log" >&2; fail "Escape did not close the PIN pad"; }

# ---- a killed web process: the kiosk answers again within 5 s
killed=$(web_processes "$olvin")
[ -n "$killed" ] || fail "no web process of the kiosk"
kill -9 $killed
start=$SECONDS
until_ok 5 eval '[ -n "$(web_processes "$olvin")" ] && [ "$(web_processes "$olvin")" != "$killed" ]' ||
  fail "no new web process within 5 s"
answers "$window" 444444 || { shot kiosk-kill; cat "$HOME/olvin.log" >&2; fail "no answer after the web process was killed"; }
echo "kiosk answered again $((SECONDS - start)) s after its web process was killed"
grep -q 'The page of the window "OLVIN Kiosk" ended; it is shown again' "$HOME/olvin.log" ||
  fail "no log line: $(cat "$HOME/olvin.log")"
close_with_pin "$window" "$olvin"

# ---- under --surekli a killed kiosk comes back
"$KORVEL_BUILD/korvel-olvin" --surekli 2>"$HOME/olvin.log" &
supervisor=$!
open_kiosk
first=$(kiosk_process "$supervisor")
[ "$first" != "$supervisor" ] || fail "--surekli started no kiosk of its own"
kill -9 "$first"
start=$SECONDS
until_ok 5 eval '[ "$(kiosk_process "$supervisor")" != "$first" ] && [ "$(kiosk_process "$supervisor")" != "$supervisor" ]' ||
  fail "the supervisor did not start the kiosk again within 5 s"
open_kiosk
answers "$window" 555555 || fail "the new kiosk did not answer a scan"
echo "a new kiosk answered $((SECONDS - start)) s after the kill"
# closed with the PIN, it stays closed, and so does the supervisor
close_with_pin "$window" "$supervisor"

# ---- the label program: four kills within a minute stop it on its own page
"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
button=120x24+1110+38  # the purple "Yeni ürün" button, top right
until_ok 60 above $button 0.35 || { shot pelta-bos; fail "the label page did not paint"; }
for i in 1 2 3 4; do
  killed=$(web_processes "$pelta")
  [ -n "$killed" ] || fail "no web process of PELTA ($i)"
  kill -9 $killed
  until_ok 5 eval '[ -n "$(web_processes "$pelta")" ] && [ "$(web_processes "$pelta")" != "$killed" ]' ||
    fail "no new web process within 5 s ($i)"
  sleep 1
done
until_ok 5 grep -q 'ended 4 times within a minute; the window stops on its own page' "$HOME/pelta.log" ||
  fail "the window did not stop: $(cat "$HOME/pelta.log")"
until_ok 5 below $button 0.3 || { shot pelta-durdu; fail "the stopped page did not show"; }
shot pelta-durdu
type_keys "$window" key Return  # "Yeniden dene" has the focus
until_ok 10 above $button 0.35 || { shot pelta-yeniden; fail "\"Yeniden dene\" did not bring the page back"; }
type_keys "$window" key alt+F4
ends "$pelta" || { kill "$pelta"; fail "PELTA did not end after its window closed"; }
