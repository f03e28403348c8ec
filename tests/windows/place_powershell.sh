#!/usr/bin/env bash
# Puts the stand-in PowerShell (argument 1) where Windows keeps PowerShell, in the Wine prefix of
# this run, over the prefix's own. The installers start it from there by its full path.
set -euo pipefail
: "${WINEPREFIX:?the stand-in goes only into a throw-away prefix named by WINEPREFIX}"
folder="$WINEPREFIX/drive_c/windows/system32/WindowsPowerShell/v1.0"
mkdir -p "$folder"
cp "$1" "$folder/powershell.exe"
