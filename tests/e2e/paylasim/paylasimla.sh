#!/usr/bin/env bash
# Runs a command beside a real SMB share, as a shop's machines would reach a shared folder:
#   tests/e2e/paylasim/paylasimla.sh COMMAND [ARGUMENT]...
# A Samba server on 127.0.0.1 and the FUSE SMB client, in a network and mount namespace of its own
# (port 445 and the mount are this run's alone); see icinde.sh. Needs root. Exit status: COMMAND's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
/usr/bin/unshare --net --mount /bin/bash "$here/icinde.sh" "$work" "$@" || status=$?
exit $status
