#!/usr/bin/env bash
# The update's time from a local HTTP server: "--guncelle" of a copy of the shell's test build to a
# 4 MiB executable (the 1.2.0 test build padded to 4 MiB), next to a baseline in the same run that
# moves the same bytes without any check: node fetches the executable into the folder, then mv
# puts it in the program's place. Rounds alternate; medians in milliseconds, with the machine's
# load. Needs the linux build's tests/e2e targets.
#   bench/guncelleme/indirme.sh [rounds [build]]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-10}
build=${2:-build/linux}
work=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

site=$work/site
mkdir -p "$site/masaustu/guncelleme" "$site/yeni"
tools/imzala anahtar-yap "$work/ozel.pem"
export KORVEL_GUNCELLEME_ANAHTARI
KORVEL_GUNCELLEME_ANAHTARI=$(tools/imzala anahtar "$work/ozel.pem")
new=$site/yeni/korvel
cp "$build/tests/e2e/korvel_guncelleme_yeni" "$new"
truncate -s 4M "$new"
node tests/e2e/guncelleme/sunucu.mjs "$site" "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.2; done
export KORVEL_GUNCELLEME_KAYNAGI=http://127.0.0.1:$(cat "$work/port")/
printf '{"surum":"1.2.0","adres":"%syeni/korvel","sha256":"%s","boyut":%s,"enDusukSurum":"1.0.0","sonGecerlilik":"%s","notlar":""}' \
  "$KORVEL_GUNCELLEME_KAYNAGI" "$(sha256sum "$new" | cut -d' ' -f1)" "$(stat -c %s "$new")" \
  "$(date -u -d '+1 day' +%Y-%m-%dT%H:%M:%SZ)" >"$site/masaustu/guncelleme/korvel.json"
tools/imzala imzala "$work/ozel.pem" "$site/masaustu/guncelleme/korvel.json"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# one_update N: a fresh copy and a fresh user, then one timed --guncelle
one_update() {
  local folder=$work/kur/$1
  mkdir -p "$folder"
  cp "$build/tests/e2e/korvel_guncelleme_deneme" "$folder/korvel"
  local start
  start=$(milliseconds)
  XDG_DATA_HOME=$work/veri/$1 "$folder/korvel" --guncelle >/dev/null 2>&1
  echo $(($(milliseconds) - start))
}

# one_copy N: the same bytes fetched and moved into place, nothing checked
one_copy() {
  local folder=$work/kopya/$1
  mkdir -p "$folder"
  cp "$build/tests/e2e/korvel_guncelleme_deneme" "$folder/korvel"
  local start
  start=$(milliseconds)
  node -e 'const [a, f] = process.argv.slice(1);
    fetch(a).then((r) => r.arrayBuffer()).then((b) => require("fs").writeFileSync(f, Buffer.from(b)));' \
    "${KORVEL_GUNCELLEME_KAYNAGI}yeni/korvel" "$folder/korvel.yeni"
  mv "$folder/korvel.yeni" "$folder/korvel"
  echo $(($(milliseconds) - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

updates=() copies=()
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    updates+=("$(one_update "$round")"); copies+=("$(one_copy "$round")")
  else
    copies+=("$(one_copy "$round")"); updates+=("$(one_update "$round")")
  fi
done
update=$(printf '%s\n' "${updates[@]}" | median)
copy=$(printf '%s\n' "${copies[@]}" | median)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "--guncelle of 4 MiB (manifest, signature, download, SHA-256, --surum, swap): median $update ms over $rounds rounds"
echo "baseline, node fetch of the same 4 MiB and mv: median $copy ms"
awk -v u="$update" -v c="$copy" 'BEGIN { printf "ratio: %.2f\n", u / c }'
