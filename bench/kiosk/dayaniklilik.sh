#!/usr/bin/env bash
# The kiosk over time: scans typed at scanner speed into the real OLVIN window (known, unknown and
# discounted codes; pauses long enough for the idle slides; with faketime, the clock moved on by a
# day at every tenth of the run). Reports whether every scan was answered (counted in the kiosk's
# statistics) and the memory of the whole process tree (UI, web and network processes) at the
# start and at the end, next to the same figures of a second kiosk that stood idle on the same
# display for the same time: the baseline of this run.
#   tools/xekran bench/kiosk/dayaniklilik.sh [scans (10000)] [build folder (build/linux)]
set -euo pipefail
cd "$(dirname "$0")/../.."
scans=${1:-10000}
build=${2:-build/linux}
program=$(realpath "$build/korvel-olvin")
work=$(mktemp -d /tmp/korvel-kiosk-soak.XXXXXX)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

# A user of its own for each kiosk, with 500 products (every fifth discounted), short idle and
# result times so that slides come up in the pauses.
make_user() {
  local home=$work/$1 data
  data=$home/.local/share/KORVEL/Veri
  mkdir -p "$data" "$home/.local/share/Programs/KORVEL-olvin"
  touch "$home/.local/share/Programs/KORVEL-olvin/OLVIN.exe"
  node -e '
    const urunler = [];
    for (let i = 0; i < 500; i++) {
      const fiyat = 10 + (i % 90) + 0.5;
      urunler.push({ id: "u" + i, barkod: String(8690000100000 + i), ad: "Ürün " + i, fiyat,
        eski: i % 5 === 0 ? fiyat * 1.25 : 0, birim: "adet", miktar: 1, mensei: "", raf: "", kategori: "" });
    }
    process.stdout.write(JSON.stringify(urunler));' >"$data/urunler.json"
  printf '{"sure":3,"bos":10,"sl":3,"ses":"0"}' >"$data/fiyat-ayar.json"
  echo "$home"
}

faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1 || true)
clock=$work/saat
echo "+0d" >"$clock"
start_kiosk() {
  local home=$1
  if [ -n "$faketime_lib" ]; then
    HOME=$home LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$clock FAKETIME_CACHE_DURATION=1 \
      FAKETIME_DONT_FAKE_MONOTONIC=1 "$program" 2>"$home/log" &
  else
    HOME=$home "$program" 2>"$home/log" &
  fi
  pids+=($!)
}

# tree PID: the process and all its descendants.
tree() {
  local p
  echo "$1"
  for p in $(pgrep -P "$1"); do tree "$p"; done
}
# memory PID: "PSS private" of the tree in kB.
memory() {
  local pss=0 private=0 p line
  for p in $(tree "$1"); do
    while read -r line; do
      case $line in
        Pss:*) pss=$((pss + $(awk '{print $2}' <<<"$line"))) ;;
        Private_Clean:* | Private_Dirty:*) private=$((private + $(awk '{print $2}' <<<"$line"))) ;;
      esac
    done <"/proc/$p/smaps_rollup"
  done
  echo "$pss $private"
}
mb() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

wait_painted() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no kiosk window" >&2; exit 1; }
  sleep 8  # fullscreen after 900 ms, the page read and painted
  echo "$id"
}

idle_home=$(make_user bosta)
scan_home=$(make_user taranan)
start_kiosk "$idle_home"
idle=${pids[0]}
wait_painted "$idle" >/dev/null
start_kiosk "$scan_home"
scanned=${pids[1]}
window=$(wait_painted "$scanned")
xdotool windowactivate --sync "$window"

read -r idle_pss0 idle_priv0 < <(memory "$idle")
read -r pss0 priv0 < <(memory "$scanned")
load0=$(cut -d' ' -f1 /proc/loadavg)

# The codes in turn: known, discounted (the barcode of every fifth product), unknown, the last
# scanned again, a known one without its check digit's neighbours mixed in.
code() {
  local n=$1
  case $((n % 4)) in
    0) echo $((8690000100000 + (n * 7) % 500)) ;;
    1) echo $((8690000100000 + ((n * 5) % 100) * 5)) ;;
    2) echo $((2000000000000 + n % 50)) ;;
    3) echo $((8690000100000 + (n * 13) % 500)) ;;
  esac
}

# A batch of codes typed as keys of the keyboard's map, each code ended by Return (xdotool types a
# newline through a key it maps for the moment, which the kiosk may read by a later map).
batch=50
sent=0
began=$SECONDS
while [ "$sent" -lt "$scans" ]; do
  keys=()
  for ((i = 0; i < batch && sent + i < scans; i++)); do
    # shellcheck disable=SC2046
    keys+=($(sed 's/./& /g' <<<"$(code $((sent + i)))") Return)
  done
  xdotool key --delay 4 "${keys[@]}"
  sent=$((sent + i))
  if [ $((sent % (scans / 10 > 0 ? scans / 10 : 1))) -lt "$batch" ]; then
    # a pause long enough for the idle slides, and the next day
    [ -n "$faketime_lib" ] && echo "+$((sent * 10 / scans))d" >"$clock"
    sleep 14
    xdotool windowactivate --sync "$window"
  fi
done
sleep 3  # the last scan's statistics are written after a short delay
elapsed=$((SECONDS - began))

read -r idle_pss1 idle_priv1 < <(memory "$idle")
read -r pss1 priv1 < <(memory "$scanned")
answered=$(node -e '
  const s = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const sum = (m) => Object.values(m || {}).reduce((a, b) => a + b, 0);
  console.log(sum(s.o) + sum(s.y));' "$scan_home/.local/share/KORVEL/Veri/fiyat-istatistik.json")

echo "scans typed: $scans in ${elapsed} s; answered (counted by the kiosk): $answered"
if [ -n "$faketime_lib" ]; then
  echo "clock moved on by a day at every tenth of the run: $(cat "$clock") at the end"
else
  echo "clock not moved: faketime is not installed"
fi
echo "memory of the process tree     start (PSS / private)    end (PSS / private)    growth of private"
printf 'kiosk scanned                  %s / %s        %s / %s        %s (%s per 1000 scans)\n' \
  "$(mb "$pss0")" "$(mb "$priv0")" "$(mb "$pss1")" "$(mb "$priv1")" "$(mb $((priv1 - priv0)))" \
  "$(mb $(((priv1 - priv0) * 1000 / scans)))"
printf 'kiosk idle (baseline)          %s / %s        %s / %s        %s\n' \
  "$(mb "$idle_pss0")" "$(mb "$idle_priv0")" "$(mb "$idle_pss1")" "$(mb "$idle_priv1")" \
  "$(mb $((idle_priv1 - idle_priv0)))"
echo "machine load (1 min) at start and end: $load0 $(cut -d' ' -f1 /proc/loadavg)"
[ "$answered" = "$scans" ] || { echo "NOT every scan was answered" >&2; exit 1; }
