# A product saved in the label program and its window closed at once (Alt+F4 through the window
# manager, 100 ms after the save, well within the page's 350 ms write delay): the window waits
# for the page's pending write, so the product is on disk when the process has ended.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
fresh_user
data="$HOME/.local/share/KORVEL/Veri"
mark_installed pelta PELTA.exe

"$KORVEL_BUILD/korvel-pelta" 2>"$HOME/pelta.log" &
pelta=$!
window=$(wait_window '^PELTA$') || { cat "$HOME/pelta.log" >&2; fail "no PELTA window"; }
# painted: its purple "Yeni ürün" button shows (top right, window maximized)
until_ok 60 above 120x24+1110+38 0.35 || { shot pelta-kapanis-bos; fail "the label page did not paint"; }

# the product dialog's area
dialog=640x540+320+140

type_keys "$window" mousemove --sync 300 50 click 1
type_keys "$window" key ctrl+n
settled $dialog || fail "the product dialog did not settle"
xdotool type --delay 20 8690000000024
xdotool key Tab Tab
xdotool type --delay 20 "Kapanis urunu"
xdotool key Tab
xdotool type --delay 20 "12,50"
settled $dialog || fail "the typed product did not settle"
xdotool key Return sleep 0.1 key alt+F4
ends "$pelta" || { kill "$pelta"; fail "PELTA did not end after its window closed"; }
grep -q '"barkod":"8690000000024"' "$data/urunler.json" 2>/dev/null ||
  { cat "$HOME/pelta.log" >&2; fail "the product saved just before the close is not on disk: $(cat "$data/urunler.json" 2>&1)"; }
echo "ok"
