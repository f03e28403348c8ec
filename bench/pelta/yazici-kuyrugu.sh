#!/usr/bin/env bash
# From "Yazdır" to the printer's queue: the real label window (WebKitGTK) prints N thermal labels on
# the printer its template remembers, without a dialog, to a CUPS queue of its own whose PDF printer
# writes each job to a file. Gives the median time from the key press to the job in the queue (its
# files in the spool) and to the printed file complete, next to the baseline of the same run: the
# file that came out, handed to the same queue with lp (what the print system itself takes for a
# job of those pages).
#   tools/xekran bench/pelta/yazici-kuyrugu.sh [labels (100)] [rounds (3)] [build folder (build/linux)]
set -euo pipefail
# a mount namespace of its own: the PDF printer reads its output folder from a fixed path
if [ -z "${KORVEL_YAZICI_ALANI:-}" ]; then
  KORVEL_YAZICI_ALANI=1 exec /usr/bin/unshare --mount --propagation private /bin/bash "$0" "$@"
fi
cd "$(dirname "$0")/../.."
labels=${1:-100}
rounds=${2:-3}
KORVEL_BUILD=$(realpath "${3:-build/linux}")
export KORVEL_BUILD
. tests/e2e/lib.sh
. tests/e2e/yazici_lib.sh
fresh_user
start_print_queue ETIKET
data="$HOME/.local/share/KORVEL/Veri"
spool="$HOME/cups/spool"
mark_installed pelta PELTA.exe
mkdir -p "$data"

# N products never printed (the print screen opens on them), one 58 × 40 mm label each
products() {
  node -e '
    const n = Number(process.argv[1]);
    const urunler = Array.from({ length: n }, (_, i) => ({
      id: "u" + i, barkod: String(8690000000000 + i * 7).slice(0, 12), ad: "Ürün " + i + " süzme peynir",
      fiyat: 10 + (i % 90) * 1.25, eski: i % 4 ? 0 : 150, birim: "g", miktar: 500, adet: 1,
      mensei: "Türkiye", eklendi: 1, fiyatTarih: 1765000000000 }));
    process.stdout.write(JSON.stringify(urunler));' "$labels" >"$data/urunler.json"
  printf '{"sablon":"t-58x40","baski":{"t-58x40":{"yazici":"ETIKET"}}}' >"$data/etiket-ayar.json"
}

now() { date +%s.%N; }
jobs_queued() { find "$spool" -maxdepth 1 -name 'c*' | wc -l; }
pdf_count() { printed_pdfs | wc -l; }
complete() { local f; f=$(printed_pdfs | tail -1); [ -n "$f" ] && /usr/bin/pdfinfo "$f" 2>/dev/null | grep -Eq "^Pages: +$labels\$"; }
# wait_job JOBS PDFS START: waits (every 20 ms) for one more job in the spool and one more complete
# file; prints the seconds from START to each
wait_job() {
  local jobs=$1 pdfs=$2 start=$3 queued="" deadline=$((SECONDS + 300))
  while [ $SECONDS -lt $deadline ]; do
    if [ -z "$queued" ] && [ "$(jobs_queued)" -gt "$jobs" ]; then queued=$(now); fi
    if [ -n "$queued" ] && [ "$(pdf_count)" -gt "$pdfs" ] && complete; then
      awk -v s="$start" -v q="$queued" -v d="$(now)" 'BEGIN { printf "%.3f %.3f\n", q - s, d - s }'
      return 0
    fi
    sleep 0.02
  done
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

painted() {
  import -window root -crop "$1" +repage "$HOME/area.png"
  awk -v v="$(convert "$HOME/area.png" -format '%[fx:mean]' info:)" 'BEGIN { exit !(v > 0.35) }'
}

window_queue=() window_done=() lp_queue=() lp_done=()
for round in $(seq "$rounds"); do
  products
  "$KORVEL_BUILD/korvel-pelta" 2>>"$HOME/pelta.log" &
  pelta=$!
  window=$(wait_window '^PELTA$' 60) || fail "no PELTA window"
  until_ok 60 painted 120x24+1110+38 || fail "the label page did not paint"
  press "$window" ctrl+p  # the print screen
  settled 1280x800+0+0 || fail "the print screen did not settle"
  read -r q d < <(start=$(now); jobs=$(jobs_queued); pdfs=$(pdf_count); press "$window" ctrl+p; wait_job "$jobs" "$pdfs" "$start") ||
    { cat "$HOME/pelta.log" >&2; fail "no $labels-page job from the window"; }
  window_queue+=("$q") window_done+=("$d")
  press "$window" alt+F4
  ends "$pelta" || fail "PELTA did not end"

  # the baseline: the same pages handed to the queue by lp
  cp "$(printed_pdfs | tail -1)" "$HOME/ayni.pdf"
  read -r q d < <(start=$(now); jobs=$(jobs_queued); pdfs=$(pdf_count); /usr/bin/lp -d ETIKET "$HOME/ayni.pdf" >/dev/null; wait_job "$jobs" "$pdfs" "$start") ||
    fail "no $labels-page job from lp"
  lp_queue+=("$q") lp_done+=("$d")
  echo "round $round: window ${window_queue[-1]} s to the queue, ${window_done[-1]} s printed; lp ${lp_queue[-1]} s, ${lp_done[-1]} s" >&2
done

m() { printf '%s\n' "$@" | median; }
echo "$labels thermal labels (58 × 40 mm), median of $rounds rounds; load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '"Yazdır" to the job in the queue  %8.2f s   baseline (lp of the same pages) %8.2f s\n' "$(m "${window_queue[@]}")" "$(m "${lp_queue[@]}")"
printf '"Yazdır" to the printed file      %8.2f s   baseline (lp of the same pages) %8.2f s\n' "$(m "${window_done[@]}")" "$(m "${lp_done[@]}")"
