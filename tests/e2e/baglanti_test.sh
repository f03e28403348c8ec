#!/usr/bin/env bash
# An application window whose address cannot be resolved (windows/baglanti_e2e_test.cpp), on a
# 1440×900 display of its own, in a mount namespace where /etc/hosts is a file the test writes:
# names resolve when the test says so, for this test's processes only.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
xvfb_pid=""; wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
/usr/bin/Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
until_ok 10 test -s "$work/display" || fail "Xvfb did not start"
exec 3>&-
export DISPLAY=:$(head -1 "$work/display")
/usr/bin/openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
until_ok 10 /usr/bin/xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 || fail "no window manager"

hosts=$work/hosts
printf '127.0.0.1 localhost\n' >"$hosts"
export KORVEL_HOSTS=$hosts KORVEL_SHOTS=$shots
/usr/bin/unshare --mount /bin/bash -c '/usr/bin/mount --bind "$1" /etc/hosts && exec "$2"' _ \
  "$hosts" "$KORVEL_BUILD/tests/e2e/korvel_baglanti_e2e"
echo "screenshots: $shots/baglanti-1440x900.png $shots/baglanti-enkucuk.png"
