# Two editions install themselves side by side for a user whose home folder needs quoting and
# holds a "%" (the second while the session has no desktop folder), start their installed
# copies, and remove themselves again: desktop entries, records and folders go (a folder only
# once its program has ended), the shared menu folder goes with the last entry in it, the data
# folder stays.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
base=$HOME
HOME="$base/O'Neil %ev"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$base"' EXIT
mkdir -p "$HOME/Desktop"  # made by the desktop session on a real machine

data=$HOME/.local/share
menu=$data/applications/KORVEL
lms=$data/Programs/KORVEL-lms
pelta=$data/Programs/KORVEL-pelta

# install_edition PROGRAM NAME: answers Yes, confirms the message, prints the installed copy's
# window once it shows.
install_edition() {
  local program=$1 name=$2 question box window pid started
  "$KORVEL_BUILD/$program" 2>>"$base/log" &
  started=$!
  question=$(wait_window "^$name Kurulum\$")
  press "$question" alt+e
  box=$(wait_window "^$name\$")
  [ "$(xdotool getwindowname "$box")" = "$name" ] || fail "message caption"
  shot "kurulum-$name-kuruldu" >&2
  press "$box" Return
  # the same title, now on the installed copy's window
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$name\$|— $name\$" 2>/dev/null | head -1) || true
    pid=$([ -n "$window" ] && xdotool getwindowpid "$window" 2>/dev/null || true)
    [ -n "$pid" ] && [ "$pid" != "$started" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] && [ "$pid" != "$started" ] || { cat "$base/log" >&2; fail "no window of the installed $name"; }
  echo "$window $pid"
}

# close WINDOW PID: closes the window as a user does and waits for its process to end.
close() {
  press "$1" alt+F4
  for _ in $(seq 300); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  fail "process $2 did not end after its window closed"
}

# gone PATH…: waits up to ten seconds for the paths to disappear.
gone() {
  for _ in $(seq 100); do
    local left=0
    for p in "$@"; do [ -e "$p" ] && left=1; done
    [ $left -eq 0 ] && return 0
    sleep 0.1
  done
  fail "still there: $(ls -d "$@" 2>/dev/null)"
}

read -r window pid < <(install_edition korvel-lms ARVELO)
[ "$(readlink "/proc/$pid/exe")" = "$lms/LMS.exe" ] || fail "window of $(readlink "/proc/$pid/exe")"
shot kurulum-ARVELO-acildi
close "$window" "$pid"

for f in "$lms/LMS.exe" "$lms/lms.ico" "$lms/lms.png" "$menu/ARVELO.desktop" \
         "$HOME/Desktop/ARVELO.desktop" "$data/KORVEL/Kurulumlar/KORVEL-lms"; do
  [ -f "$f" ] || fail "not installed: $f"
done
[ -x "$lms/LMS.exe" ] && [ -x "$HOME/Desktop/ARVELO.desktop" ] || fail "modes"
grep -qx 'StartupWMClass=KORVEL.lms' "$menu/ARVELO.desktop" || fail "window class"

# the desktop entry starts the installed copy in its folder, the quoted path and all
gio launch "$HOME/Desktop/ARVELO.desktop" 2>>"$base/log"
window=$(wait_window '^ARVELO$|— ARVELO$')
pid=$(xdotool getwindowpid "$window")
[ "$(readlink "/proc/$pid/exe")" = "$lms/LMS.exe" ] || fail "launched $(readlink "/proc/$pid/exe")"
[ "$(readlink "/proc/$pid/cwd")" = "$lms" ] || fail "working folder $(readlink "/proc/$pid/cwd")"
xprop -id "$window" WM_CLASS | grep -q '"KORVEL.lms", "KORVEL.lms"' || fail "class of the window"
close "$window" "$pid"

# a session without a desktop folder: the menu entry and the record all the same, no desktop
mv "$HOME/Desktop" "$HOME/Desktop.kenarda"
read -r window pid < <(install_edition korvel-pelta PELTA)
[ "$(readlink "/proc/$pid/exe")" = "$pelta/PELTA.exe" ] || fail "window of $(readlink "/proc/$pid/exe")"
close "$window" "$pid"
[ -f "$data/KORVEL/Kurulumlar/KORVEL-pelta" ] || fail "no record without a desktop folder"
[ ! -e "$HOME/Desktop" ] || fail "a desktop folder was made"
mv "$HOME/Desktop.kenarda" "$HOME/Desktop"
[ "$(ls "$menu")" = "$(printf 'ARVELO.desktop\nPELTA.desktop')" ] || fail "menu: $(ls "$menu")"

for f in "$menu"/*.desktop "$HOME"/Desktop/*.desktop; do
  desktop-file-validate "$f" || fail "invalid desktop entry $f"
done
[ -d "$data/KORVEL/Veri" ] || fail "no data folder after the windows"

# removing lms: its entries, record and folder go; the menu folder stays for PELTA
"$lms/LMS.exe" --kaldir 2>>"$base/log" &
box=$(wait_window '^ARVELO$')
shot kurulum-ARVELO-kaldirildi
# longer than any fixed delay: nothing of the folder goes while its program shows the message
sleep 3
[ -f "$lms/LMS.exe" ] || fail "the folder went while its program still ran"
press "$box" Return
gone "$lms" "$menu/ARVELO.desktop" "$HOME/Desktop/ARVELO.desktop" "$data/KORVEL/Kurulumlar/KORVEL-lms"
[ -f "$menu/PELTA.desktop" ] && [ -d "$pelta" ] || fail "PELTA went with ARVELO"

"$pelta/PELTA.exe" --KALDIR 2>>"$base/log" &
box=$(wait_window '^PELTA$')
press "$box" Return
gone "$pelta" "$menu" "$HOME/Desktop/PELTA.desktop" "$data/KORVEL/Kurulumlar/KORVEL-pelta"
[ -d "$data/KORVEL/Veri" ] || fail "the data folder went too"
[ -z "$(ls "$HOME/Desktop")" ] || fail "left on the desktop: $(ls "$HOME/Desktop")"
echo "ok"
