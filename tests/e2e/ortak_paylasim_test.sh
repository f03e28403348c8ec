# The label program and a kiosk of two machines on a real SMB share (a Samba server and the FUSE SMB
# client, see paylasim/): a product saved in the label window reaches the kiosk; with the server
# stopped the kiosk still finds it, the label window keeps a new product and says the folder is out
# of reach; once the server is back that product is in the shared list beside the first and the
# label window's banner is gone.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -n "${KORVEL_PAYLASIM:-}" ] || exec "$here/paylasim/paylasimla.sh" bash "$0"
. "$here/lib.sh"
. "$here/kiosk_lib.sh"
. "$here/ortak_lib.sh"
two_machines "$KORVEL_PAYLASIM"
list="$KORVEL_PAYLASIM_SUNUCU/urunler.json"
# the yellow banner along the bottom that names a folder out of reach
banner=400x20+800+772

type_product 8690000000024 "Paylasim urunu" "12,50"
type_keys "$pelta_window" key Return
until_ok 10 in_list "$list" 8690000000024 || fail "the saved product did not reach the share: $(cat "$list" 2>&1)"
kiosk_finds 8690000000024 || { shot paylasim-kiosk; fail "the kiosk did not find the product saved through the share"; }

# the server stops: the label window keeps a product saved meanwhile and says so, the kiosk still
# finds the first one in its last list
"$here/paylasim/paylasim.sh" dur
type_product 8690000000031 "Kesintide eklenen" "3,75"
type_keys "$pelta_window" key Return
until_ok 15 below $banner 0.85 || { shot paylasim-etiket; fail "the label window did not say the folder is out of reach"; }
kiosk_finds 8690000000024 || { shot paylasim-kiosk; fail "the kiosk did not answer from its last list"; }
until_ok 15 above $banner 0.5 || { shot paylasim-kiosk; fail "the kiosk did not say the folder is out of reach"; }
in_list "$list" 8690000000024 || fail "the list on the server changed while it was stopped"

# the server is back: the product saved meanwhile joins the first, the banner goes
"$here/paylasim/paylasim.sh" basla
until_ok 30 in_list "$list" 8690000000024 8690000000031 ||
  fail "the product saved while the share was down did not reach it: $(cat "$list" 2>&1)"
type_keys "$pelta_window" mousemove --sync 640 600 click 1
until_ok 15 above $banner 0.93 || { shot paylasim-etiket; fail "the label window's banner did not go"; }
echo "ok"
