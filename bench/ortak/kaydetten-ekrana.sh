#!/usr/bin/env bash
# Time from a product saved in one machine's label window to its row in another machine's label
# window, both on one shared folder: a local folder, or a real SMB share through its FUSE client.
# Each machine has a home and a display of its own; the time runs from the Return that saves the
# product on machine A to the first change of machine B's product table on its screen.
#   KORVEL_BUILD=build/linux tools/xekran bench/ortak/kaydetten-ekrana.sh [yerel|paylasim] [saves, default 10]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../../tests/e2e
where=${1:-yerel}
saves=${2:-10}
if [ "$where" = paylasim ] && [ -z "${KORVEL_PAYLASIM:-}" ]; then
  exec "$e2e/paylasim/paylasimla.sh" bash "$0" "$@"
fi
. "$e2e/lib.sh"
. "$e2e/ortak_lib.sh"

fresh_user
home_a=$HOME
home_b=$(mktemp -d)
shared=${KORVEL_PAYLASIM:-$(mktemp -d)}
display_a=$DISPLAY
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$home_b/display" 2>/dev/null &
xvfb_b=$!
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home_a" "$home_b"; [ -n "${KORVEL_PAYLASIM:-}" ] || rm -rf "$shared"' EXIT
until_ok 10 test -s "$home_b/display" || fail "machine B's display did not start"
display_b=:$(head -1 "$home_b/display")

echo "Bu klasör KORVEL etiket programının ve kiosklarının ortak veri klasörüdür. Silmeyin." \
  >"$shared/KORVEL-ortak-klasor.txt"
cp -r "$home_a/.config" "$home_b/"
for home in "$home_a" "$home_b"; do
  mkdir -p "$home/.local/share/KORVEL/Veri"
  printf '%s\n' "$shared" >"$home/.local/share/KORVEL/Veri/ortak-klasor.ayar"
  HOME=$home mark_installed pelta PELTA.exe
done

"$KORVEL_BUILD/korvel-pelta" 2>"$home_a/pelta.log" &
pelta_window=$(wait_window '^PELTA$') || { cat "$home_a/pelta.log" >&2; fail "no PELTA window on machine A"; }
until_ok 60 above 120x24+1110+38 0.35 || fail "machine A's label page did not paint"
DISPLAY=$display_b HOME=$home_b "$KORVEL_BUILD/korvel-pelta" 2>"$home_b/pelta.log" &
DISPLAY=$display_b wait_window '^PELTA$' >/dev/null || { cat "$home_b/pelta.log" >&2; fail "no PELTA window on machine B"; }

# machine B's product table, seen on its own screen
table=1000x170+260+295
on_b() { DISPLAY=$display_b "$@"; }
on_b until_ok 60 above 120x24+1110+38 0.35 || fail "machine B's label page did not paint"
on_b xdotool mousemove --sync 640 600 click 1
on_b settled $table || fail "machine B's list did not settle"

times=()
for i in $(seq "$saves"); do
  before=$(on_b area_sum $table)
  type_product "86900000$(printf '%05d' "$i")" "Urun $i" "$i,50"
  type_keys "$pelta_window" key Return
  start=$(date +%s%N)
  until [ "$(on_b area_sum $table)" != "$before" ]; do
    [ $(( ($(date +%s%N) - start) / 1000000000 )) -lt 30 ] || fail "save $i did not reach machine B's screen in 30 s"
  done
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  on_b settled $table || fail "machine B's list did not settle after save $i"
  settled 640x540+320+140 || fail "machine A's window did not settle after save $i"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "save to the other machine's screen ($where, $saves saves): median ${median} ms," \
  "fastest $(echo "$sorted" | head -1) ms, slowest $(echo "$sorted" | tail -1) ms"
