#!/usr/bin/env bash
# Starts (basla) or stops (dur) the Samba server of KORVEL_SAMBA_CONF; a start returns once it takes
# connections on 127.0.0.1:445.
set -euo pipefail
conf=${KORVEL_SAMBA_CONF:?}
pid_file=$(dirname "$conf")/samba/pid/smbd.pid
case ${1:-} in
  basla)
    /usr/sbin/smbd -D -s "$conf"
    for _ in $(seq 100); do
      (exec 3<>/dev/tcp/127.0.0.1/445) 2>/dev/null && exit 0
      sleep 0.1
    done
    echo "smbd did not start" >&2; exit 1 ;;
  dur)
    [ -f "$pid_file" ] || exit 0
    pid=$(cat "$pid_file")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true ;;
  *) echo "usage: $0 basla|dur" >&2; exit 2 ;;
esac
