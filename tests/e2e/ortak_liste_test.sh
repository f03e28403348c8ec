# The label program and a kiosk of two machines on one shared folder, each in its real window with a
# home of its own: a product saved in the label window and one imported at the kiosk within a
# second of each other are both in the list on disk, the kiosk finds the label program's product
# when it is scanned, and the label window lists the kiosk's.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/kiosk_lib.sh"
. "$(dirname "$0")/ortak_lib.sh"
shared=$(mktemp -d)
two_machines "$shared"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home_a" "$home_b" "$shared"' EXIT

type_product 8690000000024 "Etiket urunu" "12,50"

# the kiosk's import typed in its administration, not sent yet
type_keys "$kiosk_window" key F10
until_ok 5 above $pin_area 0.18 || { shot ortak-pin; fail "F10 did not open the PIN pad"; }
type_keys "$kiosk_window" key 5 8 6 0
# the administration shows: its red "Aktar" button
until_ok 10 above 70x40+136+460 0.25 || { shot ortak-yonetim; fail "the PIN did not open the administration"; }
# typed once the field shows its focus: a key before it would go to the page
import_field=1010x130+135+318
unfocused=$(area_sum $import_field)
type_keys "$kiosk_window" mousemove --sync 640 380 click 1
until_ok 10 eval '[ "$(area_sum $import_field)" != "$unfocused" ]' || fail "the import field did not take the focus"
xdotool type --delay 20 "8690000000031;Kiosk urunu;7,25"
settled $import_field || fail "the typed import did not settle"

# both sent within a second of each other: the label program's save, then the kiosk's import
type_keys "$pelta_window" key Return
type_keys "$kiosk_window" mousemove --sync 171 480 click 1
until_ok 10 in_list "$shared/urunler.json" 8690000000024 8690000000031 ||
  fail "not both products are in the shared list: $(cat "$shared/urunler.json" 2>&1)"

# "Kiosk ekranına dön", then the label program's product is found when scanned
type_keys "$kiosk_window" mousemove --sync 1075 53 click 1
until_ok 5 below $pin_area 0.15 || { shot ortak-kiosk; fail "the kiosk screen did not come back"; }
kiosk_finds 8690000000024 || { shot ortak-kiosk; fail "the kiosk did not find the label program's product"; }

# the label window lists both products: two rows of the table hold a barcode, a third none
type_keys "$pelta_window" mousemove --sync 640 600 click 1
settled 1000x170+260+295 || fail "the label window's list did not settle"
below 110x20+312+309 0.95 && below 110x20+312+358 0.95 && above 110x20+312+407 0.99 ||
  { shot ortak-etiket; fail "the label window does not list the two products"; }
echo "ok"
