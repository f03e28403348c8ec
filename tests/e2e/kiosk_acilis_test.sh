# The kiosk started with the session on Linux, set from its own administration in the real window:
# the switch "Açılışta başlat ve kapanırsa yeniden aç" writes an XDG autostart entry that
# desktop-file-validate accepts and whose Exec starts this kiosk by its full path with --surekli;
# the entry started as the session would gives a supervised kiosk whose administration shows the
# switch on; switching it off there removes the entry, and the PIN closes kiosk and supervisor.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/kiosk_lib.sh"
fresh_user
mark_installed olvin OLVIN.exe
autostart="$HOME/.config/autostart"

# own PROCESS-NAME: the processes of that name started for this test's user (other tests may run
# kiosks on other displays at the same time).
own() {
  local pid
  for pid in $(pgrep -x "$1"); do
    grep -qzx "HOME=$HOME" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

# switch WINDOW: opens the administration with the PIN, its "Ayarlar" tab, and toggles the
# start-at-log-on switch, its ninth field, with the keyboard as a user would.
switch() {
  type_keys "$1" key F10
  pin_pad_shows || { shot kiosk-acilis-pin; fail "F10 did not open the PIN pad"; }
  type_keys "$1" key 5 8 6 0
  sleep 1
  xdotool key Tab Tab Tab Return  # from the "Ürünler" tab to "Ayarlar"
  sleep 0.5
  xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab space
}

# ---- switched on in a kiosk started by hand
"$KORVEL_BUILD/korvel-olvin" 2>"$HOME/olvin.log" &
olvin=$!
open_kiosk
switch "$window"
until_ok 10 eval 'compgen -G "$autostart/*.desktop" >/dev/null' ||
  { shot kiosk-acilis; fail "the switch wrote no autostart entry"; }
shot kiosk-acilis-acik
entries=("$autostart"/*.desktop)
[ ${#entries[@]} = 1 ] || fail "more than one autostart entry: ${entries[*]}"
entry=${entries[0]}
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate warns: $report"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
program=$(eval "words=($exec_line)"; echo "${words[0]}")
[ "${program:0:1}" = / ] || fail "Exec does not name the program by full path: $exec_line"
[ "$(readlink -f "$program")" = "$(readlink -f "$KORVEL_BUILD/korvel-olvin")" ] ||
  fail "Exec starts another program: $exec_line"
[ "$(eval "words=($exec_line)"; echo "${words[*]:1}")" = --surekli ] ||
  fail "Exec does not keep the kiosk running: $exec_line"
kill "$olvin"  # the system's close: honoured at once, the entry stays
until_ok 10 eval '! kill -0 $olvin 2>/dev/null' || fail "the kiosk did not end on the system's close"
wait "$olvin" || true
[ -e "$entry" ] || fail "closing the kiosk removed its autostart entry"

# ---- started from the entry as the session would
gio launch "$entry"
until_ok 20 eval '[ -n "$(own korvel-olvin)" ]' || fail "the autostart entry started no kiosk"
open_kiosk
supervisor=""
for pid in $(own korvel-olvin); do
  tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- '--surekli' && supervisor=$pid
done
[ -n "$supervisor" ] || fail "the kiosk of the entry runs without --surekli"
[ "$(kiosk_process "$supervisor")" != "$supervisor" ] || fail "--surekli started no kiosk of its own"

# ---- switched off there: the switch showed it on, and the entry goes
switch "$window"
until_ok 10 eval '[ ! -e "$entry" ]' || { shot kiosk-acilis-kapali; fail "switching off left the entry"; }
shot kiosk-acilis-kapali
type_keys "$window" key Escape  # back to the kiosk screen
sleep 0.5
type_keys "$window" key alt+F4
pin_pad_shows || { shot kiosk-acilis-kapat; fail "Alt+F4 did not open the PIN pad"; }
type_keys "$window" key 5 8 6 0
until_ok 10 eval '[ -z "$(own korvel-olvin)" ]' || fail "kiosk or supervisor went on after the PIN closed it"
echo "ok"
