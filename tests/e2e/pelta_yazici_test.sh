#!/usr/bin/env bash
# The label program printing without fiddling, on a real CUPS queue whose PDF printer writes each
# job to a file: a template that remembers its printer prints there at once, with no dialog, one
# page of the template's size per label whose barcodes read back; the template's calibration moves
# what is printed by the set millimetres; a remembered printer that is gone brings the system's
# print dialog, and the printer chosen there is remembered for the template.
set -euo pipefail
# a mount namespace of its own: the PDF printer reads its output folder from a fixed path
if [ -z "${KORVEL_YAZICI_ALANI:-}" ]; then
  KORVEL_YAZICI_ALANI=1 exec /usr/bin/unshare --mount --propagation private /bin/bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/yazici_lib.sh"
fresh_user
start_print_queue ETIKET
/usr/sbin/lpadmin -d ETIKET
data="$HOME/.local/share/KORVEL/Veri"
mark_installed pelta PELTA.exe
mkdir -p "$data"

# changed products (never printed): the print screen opens on them
products() {
  cat >"$data/urunler.json" <<'JSON'
[{"id":"a","barkod":"8690504013358","ad":"Beyaz peynir","fiyat":2345.5,"eski":0,"birim":"g","miktar":500,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5},
 {"id":"b","barkod":"96385074","ad":"Zeytinyağı","fiyat":99999.99,"eski":124999.99,"birim":"adet","miktar":0,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5},
 {"id":"c","barkod":"RAF-07","ad":"Su","fiyat":5,"eski":0,"birim":"adet","miktar":0,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5}]
JSON
}
# each page's barcode as zbar names it (the PDF printer turns text into pictures of its letters)
expected=("EAN-13:8690504013358" "EAN-8:96385074" "CODE-128:RAF-07")

painted() {
  import -window root -crop "$1" +repage "$HOME/area.png"
  awk -v v="$(convert "$HOME/area.png" -format '%[fx:mean]' info:)" 'BEGIN { exit !(v > 0.35) }'
}
pdf_count() { printed_pdfs | wc -l; }
# complete PDF COUNT: the newest printed file has COUNT pages
complete() { local f; f=$(printed_pdfs | tail -1); [ -n "$f" ] && /usr/bin/pdfinfo "$f" 2>/dev/null | grep -Eq "^Pages: +$1\$"; }
no_dialog() { ! xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1; }

pelta=""
# open SETTINGS: the label program on the three changed products and the settings record given
open_pelta() {
  products
  printf '%s' "$1" >"$data/etiket-ayar.json"
  "$KORVEL_BUILD/korvel-pelta" 2>>"$HOME/pelta.log" &
  pelta=$!
  window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
  until_ok 60 painted 120x24+1110+38 || { shot pelta-yazici-bos; fail "the label page did not paint"; }
}
close_pelta() {
  press "$window" alt+F4
  ends "$pelta" || fail "PELTA did not end after its window closed"
}
# print PAGES: Ctrl+P shows the print screen, the second prints; a PDF of PAGES pages comes out
# and no dialog was shown on the way
print_job() {
  local before; before=$(pdf_count)
  press "$window" ctrl+p
  press "$window" ctrl+p
  until_ok 60 eval '[ "$(pdf_count)" -gt '"$before"' ] && complete '"$1" || {
    shot pelta-yazici-is-yok; cat "$HOME/pelta.log" >&2; ls -la "$printed" >&2; cat "$HOME/cups/log/error_log" >&2; /usr/bin/lpstat -W all -o >&2; fail "no $1-page job arrived"; }
  no_dialog || fail "a print dialog opened"
  printed_pdfs | tail -1
}
mm() { awk -v p="$1" 'BEGIN { printf "%.0f", p / 72 * 25.4 }'; }

# 1. the remembered printer, no dialog, the template's page size, barcodes that read
open_pelta '{"sablon":"t-58x40","baski":{"t-58x40":{"yazici":"ETIKET"}}}'
pdf=$(print_job 3)
read -r w h < <(/usr/bin/pdfinfo "$pdf" | sed -nE 's/^Page size: +([0-9.]+) x ([0-9.]+) pts.*/\1 \2/p')
[ "$(mm "$w") x $(mm "$h")" = "58 x 40" ] || fail "page size $w x $h pts, not 58 x 40 mm"
for page in 1 2 3; do
  code=${expected[page - 1]}
  /usr/bin/pdftoppm -r 203 -gray -png -singlefile -f "$page" -l "$page" "$pdf" "$HOME/page-$page"
  read_code=$(/usr/bin/zbarimg -q "$HOME/page-$page.png" 2>/dev/null || true)
  [ "$read_code" = "$code" ] || fail "page $page: zbar read '$read_code', not $code"
done
close_pelta

# 2. the calibration: the same label printed with the template moved 3 mm right and 2 mm down
ink_corner() {  # PDF: left and top of what is printed on page 1, in mm
  /usr/bin/pdftoppm -r 203 -gray -png -singlefile -f 1 -l 1 "$1" "$HOME/ink"
  convert "$HOME/ink.png" -threshold 50% -trim -format '%X %Y' info: |
    awk '{ printf "%.2f %.2f\n", $1 / 203 * 25.4, $2 / 203 * 25.4 }'
}
open_pelta '{"sablon":"t-100x50","gCer":false,"baski":{"t-100x50":{"yazici":"ETIKET"}}}'
read -r x0 y0 < <(ink_corner "$(print_job 3)")
close_pelta
open_pelta '{"sablon":"t-100x50","gCer":false,"baski":{"t-100x50":{"yazici":"ETIKET","x":3,"y":2}}}'
read -r x1 y1 < <(ink_corner "$(print_job 3)")
close_pelta
awk -v dx="$(awk -v a="$x1" -v b="$x0" 'BEGIN { print a - b }')" \
    -v dy="$(awk -v a="$y1" -v b="$y0" 'BEGIN { print a - b }')" \
    'BEGIN { exit !(dx > 2.7 && dx < 3.3 && dy > 1.7 && dy < 2.3) }' ||
  fail "calibration moved the print by ($x0,$y0) -> ($x1,$y1) mm, not 3 and 2 mm"

# 3. a remembered printer that is gone: the message, then the dialog; the printer chosen there
#    prints the job and is remembered
open_pelta '{"sablon":"t-58x40","baski":{"t-58x40":{"yazici":"ESKI-YAZICI","x":0.5}}}'
before=$(pdf_count)
press "$window" ctrl+p
press "$window" ctrl+p
dialog=$(wait_window '^Print$' 60) || { shot pelta-yazici-diyalog-yok; cat "$HOME/pelta.log" >&2; fail "no print dialog for a printer that is gone"; }
shot pelta-yazici-yok
# the queue's printer is the default, which the dialog selects once it has listed it; its Print
# button (bottom right) then turns from grey to white
print_ready() {
  local x y w h
  read -r x y w h < <(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  import -window root -crop "40x14+$((x + w - 70))+$((y + h - 40))" +repage "$HOME/button.png"
  awk -v v="$(convert "$HOME/button.png" -colorspace Gray -format '%[fx:maxima]' info:)" 'BEGIN { exit !(v > 0.8) }'
}
until_ok 30 print_ready || { shot pelta-yazici-secim-yok; xwininfo -id "$dialog" >&2; fail "the dialog did not select the queue's printer"; }
shot pelta-yazici-secim
press "$dialog" Return
until_ok 60 eval '[ "$(pdf_count)" -gt '"$before"' ] && complete 3' || { shot pelta-yazici-secim-yok; fail "the job did not reach the printer chosen in the dialog"; }
until_ok 10 grep -q '"yazici":"ETIKET"' "$data/etiket-ayar.json" || fail "the choice was not remembered: $(cat "$data/etiket-ayar.json")"
grep -q '"x":0.5' "$data/etiket-ayar.json" || fail "the calibration was lost: $(cat "$data/etiket-ayar.json")"
close_pelta
echo "ok"
