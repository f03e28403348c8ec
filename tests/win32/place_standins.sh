#!/usr/bin/env bash
# Puts the stand-ins where Windows keeps the programs they stand for, in the Wine prefix of this
# run, over the prefix's own: the stand-in PowerShell (argument 1) in the system folder's
# PowerShell folder, and the argument recorder (argument 2) as "rundll32" in the system folder and
# as "explorer" in the Windows folder. The program starts each from there by its full path.
# Wine runs its own built-in rundll32 in place of a file in its system folder unless the prefix
# says to run the file; the Windows folder's explorer runs from its file as it is (the prefix's
# desktop is the system folder's explorer, which stays Wine's own).
set -euo pipefail
: "${WINEPREFIX:?the stand-ins go only into a throw-away prefix named by WINEPREFIX}"
windows="$WINEPREFIX/drive_c/windows"
mkdir -p "$windows/system32/WindowsPowerShell/v1.0"
cp "$1" "$windows/system32/WindowsPowerShell/v1.0/powershell.exe"
cp "$2" "$windows/system32/rundll32.exe"
cp "$2" "$windows/explorer.exe"
wine reg add 'HKCU\Software\Wine\DllOverrides' /v rundll32.exe /d native /f >/dev/null 2>&1
