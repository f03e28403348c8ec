#!/usr/bin/env bash
# The inside of paylasimla.sh, in a network and mount namespace of its own:
#   icinde.sh WORK COMMAND [ARGUMENT]...
# Starts a Samba server on 127.0.0.1:445 sharing WORK/paylasim as "korvel", mounts the network through
# the FUSE SMB client at WORK/ag and runs COMMAND with KORVEL_PAYLASIM naming the share's folder in
# the mount and KORVEL_PAYLASIM_SUNUCU the server's own folder; `paylasim.sh dur|basla` (beside this
# file) stops and starts the server meanwhile.
set -euo pipefail
work=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
/usr/sbin/ip link set lo up
mkdir -p "$work/paylasim" "$work/ag" "$work/samba"/{private,lock,state,cache,pid}
cat >"$work/smb.conf" <<CONF
[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  map to guest = Bad User
  private dir = $work/samba/private
  lock directory = $work/samba/lock
  state directory = $work/samba/state
  cache directory = $work/samba/cache
  pid directory = $work/samba/pid
  log file = $work/samba/log
[korvel]
  path = $work/paylasim
  guest ok = yes
  read only = no
  force user = root
CONF
export KORVEL_SAMBA_CONF=$work/smb.conf
"$here/paylasim.sh" basla

# the client keeps its settings in a home of its own, readable by its owner only
mkdir -p "$work/istemci/.smb"
printf '[global]\n  client min protocol = SMB2\n' >"$work/istemci/.smb/smb.conf"
printf 'host 127.0.0.1 WORKGROUP visible=true\nauth "guest" ""\n' >"$work/istemci/.smb/smbnetfs.conf"
chmod 600 "$work/istemci/.smb/smb.conf" "$work/istemci/.smb/smbnetfs.conf"
HOME=$work/istemci /usr/bin/smbnetfs "$work/ag" -o config="$work/istemci/.smb/smbnetfs.conf"
trap '/usr/bin/umount "$work/ag" 2>/dev/null || true; "$here/paylasim.sh" dur' EXIT

export KORVEL_PAYLASIM=$work/ag/127.0.0.1/korvel KORVEL_PAYLASIM_SUNUCU=$work/paylasim
for _ in $(seq 50); do [ -d "$KORVEL_PAYLASIM" ] && break; sleep 0.2; done
[ -d "$KORVEL_PAYLASIM" ] || { echo "the share did not appear in the mount" >&2; exit 1; }
"$@"
