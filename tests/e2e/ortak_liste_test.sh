# The label program and a kiosk of two machines on one shared folder, each in its real window with a
# home of its own: a product saved in the label window and one imported at the kiosk within a
# second of each other are both in the list on disk, the kiosk finds the label program's product
# when it is scanned, and the label window lists the kiosk's.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/kiosk_lib.sh"
fresh_user
home_a=$HOME
home_b=$(mktemp -d)
shared=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home_a" "$home_b" "$shared"' EXIT
cp -r "$home_a/.config" "$home_b/"

# each machine's label program or kiosk keeps the product list in the shared folder
echo "Bu klasör KORVEL etiket programının ve kiosklarının ortak veri klasörüdür. Silmeyin." \
  >"$shared/KORVEL-ortak-klasor.txt"
for home in "$home_a" "$home_b"; do
  mkdir -p "$home/.local/share/KORVEL/Veri"
  printf '%s\n' "$shared" >"$home/.local/share/KORVEL/Veri/ortak-klasor.ayar"
done
mark_installed pelta PELTA.exe
HOME=$home_b mark_installed olvin OLVIN.exe

HOME=$home_a "$KORVEL_BUILD/korvel-pelta" 2>"$home_a/pelta.log" &
pelta=$!
pelta_window=$(wait_window '^PELTA$') || { cat "$home_a/pelta.log" >&2; fail "no PELTA window"; }
until_ok 60 above 120x24+1110+38 0.35 || { shot ortak-pelta-bos; fail "the label page did not paint"; }

HOME=$home_b "$KORVEL_BUILD/korvel-olvin" 2>"$home_b/olvin.log" &
olvin=$!
HOME=$home_b open_kiosk
kiosk_window=$window

# the label program's product typed in its dialog, not saved yet
dialog=640x540+320+140
type_keys "$pelta_window" mousemove --sync 300 50 click 1
type_keys "$pelta_window" key ctrl+n
settled $dialog || fail "the product dialog did not settle"
xdotool type --delay 20 8690000000024
xdotool key Tab Tab
xdotool type --delay 20 "Etiket urunu"
xdotool key Tab
xdotool type --delay 20 "12,50"
settled $dialog || fail "the typed product did not settle"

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
on_disk() { grep -q "\"barkod\":\"$1\"" "$shared/urunler.json" 2>/dev/null; }
until_ok 10 eval 'on_disk 8690000000024 && on_disk 8690000000031' ||
  fail "not both products are in the shared list: $(cat "$shared/urunler.json" 2>&1)"

# the kiosk finds the label program's product: a scan of it is counted as found
type_keys "$kiosk_window" mousemove --sync 1075 53 click 1
until_ok 5 below $pin_area 0.15 || { shot ortak-kiosk; fail "the kiosk screen did not come back"; }
found() { grep -qs '"o":{[^}]*"8690000000024"' "$home_b/.local/share/KORVEL/Veri/fiyat-istatistik.json"; }
# typed again each second for up to 30 s: a busy machine may type slower than a scanner
for _ in $(seq 30); do
  type_keys "$kiosk_window" type --delay 15 8690000000024
  xdotool key Return
  until_ok 1 found && break
done
until_ok 2 found || { shot ortak-kiosk; cat "$home_b/.local/share/KORVEL/Veri/fiyat-istatistik.json" "$shared/urunler.json" >&2; fail "the kiosk did not find the label program's product"; }

# the label window lists both products: two rows of the table hold a barcode, a third none
type_keys "$pelta_window" mousemove --sync 640 600 click 1
table=1000x170+260+295
settled $table || fail "the label window's list did not settle"
shot ortak-etiket
below 110x20+312+309 0.95 && below 110x20+312+358 0.95 && above 110x20+312+407 0.99 ||
  fail "the label window does not list the two products"
echo "ok"
