# The label program printing in its real window: Ctrl+P on the print screen opens the system print
# dialog on paper of the template's size (a 58 × 40 mm thermal label), and printing to a file gives one
# page of that size per label, each with its name, its price and a barcode that reads back.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
data="$HOME/.local/share/KORVEL/Veri"
mkdir -p "$data" "$HOME/.local/share/Programs/KORVEL-pelta"
touch "$HOME/.local/share/Programs/KORVEL-pelta/PELTA.exe"

# a four-digit price with a unit price, a discounted five-digit one and a one-digit one; none printed yet
cat >"$data/urunler.json" <<'EOF'
[{"id":"a","barkod":"8690504013358","ad":"Beyaz peynir","fiyat":2345.5,"eski":0,"birim":"g","miktar":500,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5},
 {"id":"b","barkod":"96385074","ad":"Zeytinyağı","fiyat":99999.99,"eski":124999.99,"birim":"adet","miktar":0,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5},
 {"id":"c","barkod":"RAF-07","ad":"Su","fiyat":5,"eski":0,"birim":"adet","miktar":0,"adet":1,"mensei":"Türkiye","eklendi":1,"fiyatTarih":5}]
EOF
echo '{"sablon":"t-58x40"}' >"$data/etiket-ayar.json"
# page: barcode as zbar names it, name, the price's whole part
expected=("EAN-13:8690504013358|Beyaz peynir|2.345" "EAN-8:96385074|Zeytinyağı|99.999" "CODE-128:RAF-07|Su|5")

# until SECONDS COMMAND…: retries the command every 0.2 s.
until_ok() {
  local seconds=$1; shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
# painted GEOMETRY: the area is mostly light, as the page's purple "Yeni ürün" button is once drawn.
painted() {
  import -window root -crop "$1" +repage "$HOME/area.png"
  awk -v v="$(convert "$HOME/area.png" -format '%[fx:mean]' info:)" 'BEGIN { exit !(v > 0.35) }'
}
three_pages() { /usr/bin/pdfinfo "$1" 2>/dev/null | grep -Eq '^Pages: +3$'; }

# the print-to-file printer writes into the program's current folder
cd "$HOME"
"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
until_ok 60 painted 120x24+1110+38 || { shot pelta-yazdir-bos; fail "the label page did not paint"; }

# the first Ctrl+P shows the print screen, the second prints
press "$window" ctrl+p
press "$window" ctrl+p
dialog=$(wait_window '^Print$' 60) || { shot pelta-yazdir-diyalog-yok; fail "Ctrl+P opened no print dialog"; }
shot pelta-yazdir-diyalog
# the printer list is the dialog's second stop; its one printer prints to a file
press "$dialog" Tab
press "$dialog" Down
press "$dialog" Return
pdf="$HOME/output.pdf"
until_ok 60 three_pages "$pdf" || { shot pelta-yazdir-dosya-yok; fail "no three-page PDF at $pdf"; }

size=$(/usr/bin/pdfinfo "$pdf" | sed -nE 's/^Page size: +([0-9.]+) x ([0-9.]+) pts.*/\1 \2/p')
read -r w h <<<"$size"
mm() { awk -v p="$1" 'BEGIN { printf "%.0f", p / 72 * 25.4 }'; }
[ "$(mm "$w") x $(mm "$h")" = "58 x 40" ] || fail "page size $size pts, not 58 x 40 mm"

for page in 1 2 3; do
  IFS='|' read -r code name price <<<"${expected[page - 1]}"
  /usr/bin/pdftoppm -r 300 -gray -png -singlefile -f "$page" -l "$page" "$pdf" "$HOME/page-$page"
  read_code=$(/usr/bin/zbarimg -q "$HOME/page-$page.png" 2>/dev/null || true)
  [ "$read_code" = "$code" ] || fail "page $page: zbar read '$read_code', not $code"
  text=$(/usr/bin/pdftotext -f "$page" -l "$page" "$pdf" - 2>/dev/null)
  grep -qF "$name" <<<"$text" || fail "page $page: no '$name' in: $text"
  grep -qxF "$price" <<<"$(tr -s ' ,' '\n\n' <<<"$text")" || fail "page $page: no price $price in: $text"
done

press "$window" alt+F4
until_ok 10 eval "! kill -0 $pelta 2>/dev/null" || { kill "$pelta"; fail "PELTA did not end after its window closed"; }
echo "ok"
