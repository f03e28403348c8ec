# An application window left alone with a page of the suite's HTTPS site: its web process is killed
# (as a crash or the out-of-memory killer would) and within 5 s the window shows the page again at
# the address it had reached by script, not its start address, and says so in its log.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --sitede ]; then
  fresh_user
  "$KORVEL_SOURCE/tests/e2e/suite_site/run_in_site.sh" "$KORVEL_SOURCE/tests/e2e/sites/cokme" \
    bash "$0" --sitede
  exit
fi

trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

shown_at_lesson() { grep -q '^lms.korvel.com.tr /acildi?ders=3&' "$SUITE_SITE_LOG"; }

"$KORVEL_BUILD/korvel" --uygulama lms >"$HOME/log" 2>&1 &
program=$!
window=$(wait_window '^ARVELO$') || { cat "$HOME/log" >&2; fail "no window"; }
until_ok 30 shown_at_lesson || { cat "$SUITE_SITE_LOG" >&2; fail "the page did not reach its lesson"; }

killed=$(web_processes "$program")
[ -n "$killed" ] || fail "no web process of the application window"
: >"$SUITE_SITE_LOG"
kill -9 $killed
start=$SECONDS
until_ok 5 grep -qx 'lms.korvel.com.tr /?ders=3' "$SUITE_SITE_LOG" || {
  shot uygulama-cokme
  cat "$SUITE_SITE_LOG" "$HOME/log" >&2
  fail "the page was not loaded again within 5 s"
}
echo "the page was loaded again $((SECONDS - start)) s after its web process was killed"
until_ok 30 shown_at_lesson || { cat "$SUITE_SITE_LOG" >&2; fail "the page loaded again did not run"; }
! grep -qx 'lms.korvel.com.tr /' "$SUITE_SITE_LOG" ||
  fail "the window went back to its start address instead of the page's own"
grep -q 'The page of the window "ARVELO" ended; it is shown again' "$HOME/log" ||
  fail "no log line: $(cat "$HOME/log")"
kill -0 $program 2>/dev/null || fail "the program ended"
shot uygulama-cokme

press "$window" alt+F4
ends $program || fail "the process did not end after its window closed"
echo "ok"
