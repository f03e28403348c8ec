#!/usr/bin/env bash
# Smoke test of the lms edition under Wine, where no WebView2 runtime is installed: the
# program shows the runtime message with its exact text, the test closes it as a user would,
# and the program then asks the default handler to open the download page and ends.
# Arguments: the edition's .exe, the argv_record helper, the box_text helper, a folder for the
# screenshot. Needs DISPLAY and WINEPREFIX (tests/win32/run sets them).
set -uo pipefail
exe=$1 record=$2 box_text=$3 out=$4
caption='KORVEL Masaüstü'
work=$(mktemp -d /tmp/korvel-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The stand-in for "rundll32" in the prefix's system folder (place_standins.sh) records what it is
# asked to open and where it was started from. Copies of it planted beside a copy of the program
# and in the current folder, where Windows looks first for a program named alone, must not run.
cp "$exe" "$work/korvel-lms.exe"
cp "$record" "$work/rundll32.exe"
mkdir "$work/current"
cp "$record" "$work/current/rundll32.exe"
export KORVEL_ARGV_RECORD=$(winepath -w "$work/opened" 2>/dev/null)
export KORVEL_ARGV_WHERE=$(winepath -w "$work/where" 2>/dev/null)

(cd "$work/current" && exec timeout 90 wine "$work/korvel-lms.exe") >"$work/program.log" 2>&1 &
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

# the recorder ends its line last: a line end means both records are whole
for _ in $(seq 50); do [ -s "$work/where" ] && [ -z "$(tail -c1 "$work/where")" ] && break; sleep 0.1; done
where=$(tr -d '\r\n' <"$work/where" 2>/dev/null)
if [ "${where,,}" != 'c:\windows\system32\rundll32.exe' ]; then
    echo "smoke: the download page was handed to a rundll32 other than the system's: '$where'"
    exit 1
fi
opened=$(tr '\0' '\n' <"$work/opened" 2>/dev/null)
if [ "$opened" != $'url.dll,FileProtocolHandler\n'"$address" ]; then
    echo "smoke: the download page $address was not asked to open; rundll32 got:"; printf '%s\n' "$opened"
    exit 1
fi
echo "smoke: runtime message shown, closed, download page $address opened"
