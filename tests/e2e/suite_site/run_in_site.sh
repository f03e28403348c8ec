#!/usr/bin/env bash
# Runs a command beside a local HTTPS site of the suite's domain, as the real window would meet the
# real one:
#   tests/e2e/suite_site/run_in_site.sh SITE_FOLDER COMMAND [ARGUMENT]...
# A test CA and a server certificate for korvel.com.tr and every name under it are made with
# openssl; then, in a network and mount namespace of its own (loopback up, nothing else), /etc/hosts
# names those hosts as 127.0.0.1 (SUITE_SITE_HOSTS adds more, space-separated), the system's CA
# bundle also trusts the test CA (WebKitGTK's TLS reads it), server.mjs serves SITE_FOLDER on
# 127.0.0.1:443, and COMMAND runs with SUITE_SITE_LOG naming the file where the server writes one
# line per request ("host path"). The namespace keeps port 443 and the names to this run alone.
# Needs root (namespaces, port 443). Its exit status is COMMAND's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SITE_FOLDER COMMAND [ARGUMENT]..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
/usr/bin/openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.crt -days 2 \
  -subj "/CN=KORVEL test CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
/usr/bin/openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout site.key -out site.csr \
  -subj "/CN=korvel.com.tr" 2>/dev/null
printf '%s\n' "subjectAltName=DNS:korvel.com.tr,DNS:*.korvel.com.tr" "basicConstraints=CA:FALSE" \
  "extendedKeyUsage=serverAuth" >site.ext
/usr/bin/openssl x509 -req -in site.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out site.crt \
  -days 2 -extfile site.ext 2>/dev/null
cat /etc/ssl/certs/ca-certificates.crt ca.crt >bundle.crt
printf '127.0.0.1 localhost\n127.0.0.1 korvel.com.tr lms.korvel.com.tr %s\n' \
  "${SUITE_SITE_HOSTS:-}" >hosts
: >requests.log
cd - >/dev/null

status=0
/usr/bin/unshare --net --mount /bin/bash "$here/inside.sh" "$work" "$site" "$@" || status=$?
exit $status
