#!/usr/bin/env bash
# The namespace side of run_in_site.sh: inside.sh WORK SITE COMMAND [ARGUMENT]...
set -euo pipefail
work=$1 site=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
/usr/sbin/ip link set lo up
# Name lookups that ask only for the address families the machine has (GLib's, and so WebKit's)
# count 127.0.0.1 as none: a second address on the loopback makes IPv4 count.
/usr/sbin/ip addr add 10.255.255.1/32 dev lo
/usr/bin/mount --bind "$work/hosts" /etc/hosts
/usr/bin/mount --bind "$work/bundle.crt" /etc/ssl/certs/ca-certificates.crt

/usr/bin/node "$here/server.mjs" "$site" "$work/site.key" "$work/site.crt" "$work/requests.log" \
  "$work/ready" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "$work/ready" ] && break
  kill -0 $server 2>/dev/null || { echo "suite site: the server did not start" >&2; exit 1; }
  sleep 0.05
done
[ -e "$work/ready" ] || { echo "suite site: the server did not start" >&2; exit 1; }

export SUITE_SITE_LOG=$work/requests.log
status=0
"$@" || status=$?
exit $status
