#!/usr/bin/env bash
# Smoke test of the lms edition under Wine, where no WebView2 runtime is installed: the
# program shows the runtime message with its exact text, the test closes it as a user would,
# and the program then asks the default handler to open the download page and ends.
# Arguments: the edition's .exe, the argv_record helper, the box_text helper, a folder for the
# screenshot. Needs DISPLAY and WINEPREFIX (tests/windows/run sets them).
set -uo pipefail
exe=$1 record=$2 box_text=$3 out=$4
caption='KORVEL Masaüstü'
work=$(mktemp -d /tmp/korvel-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A copy of the program beside a stand-in for "rundll32" that records what it is asked to
# open: a program named without a folder is looked for first in the program's own folder.
cp "$exe" "$work/korvel-lms.exe"
cp "$record" "$work/rundll32.exe"
export KORVEL_ARGV_RECORD=$(winepath -w "$work/opened" 2>/dev/null)

timeout 90 wine "$work/korvel-lms.exe" >"$work/program.log" 2>&1 &
program=$!

timeout 40 wine "$box_text" "$caption" "$(winepath -w "$work/text" 2>/dev/null)" >/dev/null 2>&1 \
    || { echo "smoke: no message box titled '$caption' appeared"; cat "$work/program.log"; kill $program; exit 1; }
window=$(xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
sleep 0.5
import -window root "$out/smoke-lms.png"

expected=$'Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda bulunamadı.\n\nWindows 10/11\'de genellikle kuruludur. Kurmak için:\n'
text=$(cat "$work/text")
if [[ "$text" != "$expected"https://* ]]; then
    echo "smoke: unexpected message text:"; printf '%s\n' "$text"; kill $program; exit 1
fi
address=${text#"$expected"}

xdotool key --window "$window" Return
xdotool keyup Return
wait $program
status=$?
[ "$status" -eq 0 ] || { echo "smoke: program ended with status $status"; cat "$work/program.log"; exit 1; }

for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
opened=$(tr '\0' '\n' <"$work/opened" 2>/dev/null)
if [ "$opened" != $'url.dll,FileProtocolHandler\n'"$address" ]; then
    echo "smoke: the download page $address was not asked to open; rundll32 got:"; printf '%s\n' "$opened"
    exit 1
fi
echo "smoke: runtime message shown, closed, download page $address opened"
