#!/usr/bin/env bash
# Runs the Windows installation benchmark under Wine: a throw-away prefix with the stand-in
# PowerShell where Windows keeps PowerShell. bench/windows/run-kurulum.sh [windows build folder]
# No window is made: no display is needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}
work=$(mktemp -d /tmp/korvel-bench-wine.XXXXXX)
# winemenubuilder off: Wine's own desktop files for the links written stay out of the user's menu
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
timeout 120 wineboot -i >/dev/null 2>&1
tests/win32/place_standins.sh "$build/tests/win32/powershell_standin.exe" \
    "$build/tests/win32/argv_record.exe"
timeout 300 wine "$build/tests/win32/bench_kurulum.exe" | tr -d '\r'
