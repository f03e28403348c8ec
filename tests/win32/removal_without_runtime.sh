#!/usr/bin/env bash
# The suite's removal under Wine, where no WebView2 runtime is installed: the installed copy
# started with --kaldir removes the suite and says so, and its install folder goes once the
# program has ended, not while its message is still open.
# Arguments: the suite's .exe, the box_text helper. Needs DISPLAY and WINEPREFIX.
set -uo pipefail
exe=$1 box_text=$2
caption='KORVEL Masaüstü'
work=$(mktemp -d /tmp/korvel-removal.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "removal: $*"; cat "$work/program.log" 2>/dev/null; exit 1; }

local_w=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
folder=$(winepath -u "$local_w\\Programs\\KORVEL" 2>/dev/null)
[ -n "$local_w" ] && [ -n "$folder" ] || fail "no local application data folder in the prefix"
data=$(winepath -u "$local_w\\KORVEL\\Veri" 2>/dev/null)
mkdir -p "$folder/simge" "$data"
cp "$exe" "$folder/KORVEL.exe"
echo x >"$folder/simge/korvel.ico"
echo '{}' >"$data/belge.json"

timeout 90 wine "$folder/KORVEL.exe" --kaldir >"$work/program.log" 2>&1 &
program=$!
timeout 40 wine "$box_text" "$caption" "$(winepath -w "$work/text" 2>/dev/null)" >/dev/null 2>&1 \
    || fail "no message box titled '$caption' appeared"
expected='KORVEL Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; yeniden kurduğunuzda kaldığınız yerden devam edersiniz.'
[ "$(cat "$work/text")" = "$expected" ] || fail "unexpected message: $(cat "$work/text")"

# longer than any fixed delay: nothing goes while the program shows its message
sleep 3
[ -f "$folder/KORVEL.exe" ] || fail "the folder went while its program still ran"
window=$(xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
xdotool key --window "$window" Return
xdotool keyup Return
wait $program || fail "the program ended with status $?"
ended=$SECONDS
while [ -e "$folder" ] && [ $((SECONDS - ended)) -lt 10 ]; do sleep 0.1; done
[ ! -e "$folder" ] || fail "the install folder is still there"
[ $((SECONDS - ended)) -le 2 ] || fail "the install folder went only $((SECONDS - ended)) s after the program"
[ -f "$data/belge.json" ] || fail "the data folder went too"
echo "removal: message shown, install folder gone after the program, data kept"
