# Scans typed at scanner speed into the real kiosk window while its program hands the keys to the
# page late and in bursts, as a busy machine does: the program is held (SIGSTOP) for 300 ms at a
# time and let run for 30 ms, so the page hears long silences inside a code and gets keys typed
# far apart one right after the other. Every code is still counted whole, once, and nothing else
# is counted: no piece of a code, no two codes run together.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/kiosk_lib.sh"
fresh_user
mark_installed olvin OLVIN.exe
data="$HOME/.local/share/KORVEL/Veri"
mkdir -p "$data"
printf '[{"id":"u1","barkod":"8690000000011","ad":"Ayçiçek yağı","fiyat":80}]' >"$data/urunler.json"

"$KORVEL_BUILD/korvel-olvin" 2>"$HOME/olvin.log" &
olvin=$!
open_kiosk
type_keys "$window" mousemove --sync 640 700 click 1

# The codes: the known one and unknown ones, with Enter and ended by silence.
with_enter=(8690000000011 2000000000017 2000000000024 8690000000011 2000000000031)
by_silence=(2000000000048 2000000000055 2000000000062)

stutter() {
  while kill -STOP "$olvin" 2>/dev/null; do
    sleep 0.3
    kill -CONT "$olvin" 2>/dev/null || return 0
    sleep 0.03
  done
}
stutter &
stutterer=$!
# The typing itself keeps the pace of a scanner however busy the machine is. Each code is typed as
# keys of the keyboard's map (xdotool types a newline through a key it maps for the moment, which
# a program held meanwhile reads by the map of its later turn).
scan() { nice -n -10 xdotool key --delay 12 $(sed 's/./& /g' <<<"$1") "${@:2}"; }
for code in "${with_enter[@]}"; do scan "$code" Return; done
for code in "${by_silence[@]}"; do scan "$code"; sleep 0.6; done
kill "$stutterer"
wait "$stutterer" 2>/dev/null || true
kill -CONT "$olvin"

# statistics FILE: the counted codes as "code count" lines, sorted.
counted() {
  node -e 'try { const s = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    for (const m of [s.o, s.y]) for (const [k, v] of Object.entries(m || {})) console.log(k + " " + v);
  } catch {}' "$data/fiyat-istatistik.json" | sort
}
expected=$(printf '%s\n' "${with_enter[@]}" "${by_silence[@]}" | sort | uniq -c | awk '{ print $2 " " $1 }')
until_ok 30 eval '[ "$(counted)" = "$expected" ]' || {
  cat "$HOME/olvin.log" >&2
  fail "the kiosk counted other codes than were scanned:
$(counted)
expected:
$expected"
}
close_with_pin "$window" "$olvin"
echo ok
