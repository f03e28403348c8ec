# Logins survive a restart: the application window started twice against the suite's HTTPS site.
# On the first start the site sets a 30-day cookie and a session cookie of lms.korvel.com.tr and a
# 30-day cookie of baska.korvel.com.tr; on the next start lms.korvel.com.tr gets its 30-day cookie
# alone, and baska.korvel.com.tr its own. The website-data folder is readable by this user only.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

if [ "${1:-}" != --sitede ]; then
  fresh_user
  export SUITE_SITE_HOSTS=baska.korvel.com.tr
  "$KORVEL_SOURCE/tests/e2e/suite_site/run_in_site.sh" "$KORVEL_SOURCE/tests/e2e/sites/cerez" \
    bash "$0" --sitede
  exit
fi

trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# one start of the application: waits until its page has logged in, then closes its window as a
# user does; `sent` is what the page reported the two hosts had received
start_and_close() {
  : >"$SUITE_SITE_LOG"
  "$KORVEL_BUILD/korvel" --uygulama lms >>"$HOME/log" 2>&1 &
  local program=$! window
  window=$(wait_window '^ARVELO$') || { cat "$HOME/log" >&2; fail "no window"; }
  until_ok 30 grep -qx 'lms.korvel.com.tr /hazir' "$SUITE_SITE_LOG" ||
    { cat "$SUITE_SITE_LOG" >&2; fail "the page did not log in"; }
  press "$window" alt+F4
  ends $program || fail "the process did not end after its window closed"
  sent=$(grep '^lms.korvel.com.tr /gonderilen?' "$SUITE_SITE_LOG" | cut -d'?' -f2)
}

start_and_close
[ "$sent" = "lms=&baska=" ] || fail "a new user's first start sent cookies: $sent"
start_and_close
[ "$sent" = "lms=oturum%3Dacik&baska=baska%3D1" ] || fail "the next start sent: $sent"

data=$(find "$HOME" -name cookies.sqlite -printf '%h\n')
[ -n "$data" ] || fail "no cookie file"
[ "$(stat -c %a "$data")" = 700 ] || fail "website-data folder $data is $(stat -c %a "$data")"
echo "ok"
