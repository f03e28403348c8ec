#!/usr/bin/env bash
# Checks one Windows executable of the build: its resources hold the main icon as icon group 1,
# the application manifest and a version record with the given version as file and product
# version; it imports nothing but system libraries (the build links statically).
# Arguments: the .exe, the version text (e.g. 1.1.0).
set -uo pipefail
exe=$1 version=$2
name=$(basename "$exe")
rc=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>&1) || { echo "$name: resources unreadable: $rc"; exit 1; }
commas=$(echo "$version" | sed 's/\./, /g')
failed=0
check() {  # description, extended regular expression the resource script must hold
    grep -qE "$2" <<<"$rc" || { echo "$name: missing $1"; failed=1; }
}
check "icon group 1" '^1 14 /\* RT_GROUP_ICON \*/'
check "application manifest" '^1 24 /\* RT_MANIFEST \*/'
check "version record" '^1 VERSIONINFO'
check "file version $version" "^[[:space:]]*FILEVERSION $commas, 0"
check "product version $version" "^[[:space:]]*PRODUCTVERSION $commas, 0"
check "version text $version" "VALUE \"ProductVersion\", \"$version\""

# Libraries every Windows 10 has; the C++ runtime must not be among the imports.
system_dlls='^(kernel32|user32|gdi32|shell32|ole32|oleaut32|advapi32|msvcrt|ucrtbase|api-ms-win-.*|comctl32|comdlg32|shlwapi|version|dwmapi|ws2_32|bcrypt|rpcrt4|uxtheme)\.dll$'
while read -r dll; do
    grep -qiE "$system_dlls" <<<"$dll" || { echo "$name: imports $dll"; failed=1; }
done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ "$failed" -eq 0 ] && echo "$name: icon group 1, manifest, version $version, system imports only"
exit "$failed"
