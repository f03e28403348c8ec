# Helpers for the display tests of two machines on one shared folder; sourced after lib.sh and
# kiosk_lib.sh. Machine A runs the label program, machine B the kiosk, each with a home of its own.

# two_machines FOLDER: both machines keep the product list in FOLDER (marked as a shared folder);
# starts the label window (pelta, pelta_window) and the kiosk (olvin, kiosk_window).
two_machines() {
  local shared=$1 home
  fresh_user
  home_a=$HOME
  home_b=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$home_a" "$home_b"' EXIT
  cp -r "$home_a/.config" "$home_b/"
  [ -f "$shared/KORVEL-ortak-klasor.txt" ] ||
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
}

# type_product BARCODE NAME PRICE: the label window's product dialog, typed and not saved yet
# (Return saves it).
type_product() {
  local dialog=640x540+320+140
  type_keys "$pelta_window" mousemove --sync 300 50 click 1
  type_keys "$pelta_window" key ctrl+n
  settled $dialog || fail "the product dialog did not settle"
  xdotool type --delay 20 "$1"
  xdotool key Tab Tab
  xdotool type --delay 20 "$2"
  xdotool key Tab
  xdotool type --delay 20 "$3"
  settled $dialog || fail "the typed product did not settle"
}

# kiosk_finds BARCODE: a scan of it at the kiosk screen is counted as found. Typed again each second
# for up to 30 s: a busy machine may type slower than a scanner, and the list may be on its way.
kiosk_finds() {
  local before
  before=$(found_count "$1")
  for _ in $(seq 30); do
    type_keys "$kiosk_window" type --delay 15 "$1"
    xdotool key Return
    until_ok 1 eval "[ \$(found_count $1) -gt $before ]" && return 0
  done
  until_ok 2 eval "[ \$(found_count $1) -gt $before ]"
}

# found_count BARCODE: how often the kiosk found it, by its statistics.
found_count() {
  local stats="$home_b/.local/share/KORVEL/Veri/fiyat-istatistik.json"
  /usr/bin/node -e 'try { const o = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).o || {};
    console.log(Number(o[process.argv[2]]) || 0) } catch { console.log(0) }' "$stats" "$1"
}

# in_list FILE BARCODE…: every barcode is in the product list FILE.
in_list() {
  local file=$1; shift
  for code in "$@"; do grep -qs "\"barkod\":\"$code\"" "$file" || return 1; done
}
