# Downloads of an application window (windows/indirme_e2e_test.cpp), beside the suite's HTTPS site
# in a namespace of its own, for a fresh user.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
export KORVEL_SHOTS=$shots
"$KORVEL_SOURCE/tests/e2e/suite_site/run_in_site.sh" "$KORVEL_SOURCE/tests/e2e/sites/indirme" \
  "$KORVEL_BUILD/tests/e2e/korvel_indirme_e2e"
echo "screenshot: $shots/indirme.png"
