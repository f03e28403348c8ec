#!/usr/bin/env bash
# Windows of the suite against a local HTTPS site of the suite's domain and an outside site
# (suite_site/suite_site_e2e_test.cpp), in the namespaces suite_site/run_in_site.sh makes; each
# test's window in a process of its own, as the program has one window per process.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for test in SuitePagesCannotBringAnOutsidePageIntoTheWindow \
  OnlyTheCommittedDocumentOfASuiteAddressReachesHostFunctions; do
  "$here/suite_site/run_in_site.sh" "$here/suite_site/site" \
    "${KORVEL_BUILD:?}/tests/e2e/korvel_suite_site_e2e" --gtest_filter="SuiteSiteE2E.$test"
done
