#!/usr/bin/env bash
# Runs the host's scale test (argument: its .exe) in a throw-away Wine prefix whose display scale
# is 150 % (LogPixels 144), on the display that tests/win32/run provides.
set -uo pipefail
exe=$1
work=$(mktemp -d /tmp/korvel-olcek.XXXXXX)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

timeout 120 wineboot -i >/dev/null 2>&1 || { echo "scale: Wine prefix could not be made"; exit 1; }
timeout 30 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1 || { echo "scale: LogPixels could not be set"; exit 1; }
# The scale is read when the prefix's server starts: begin anew with the setting in place.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
timeout 60 wine "$exe" 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
