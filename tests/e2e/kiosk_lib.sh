# Helpers for the display tests of the kiosk in its real window; sourced after lib.sh.

# The kiosk's own process: the supervisor's child, or the program itself.
kiosk_process() { pgrep -P "$1" -x korvel-olvin || echo "$1"; }

pin_area=200x60+540+180
heading=600x60+340+440  # "Fiyatını görmek için", white on the dark waiting screen
store=200x30+52+30      # "Mağazamız", which the page's script writes once it has its settings

# open_kiosk: sets `window` to the kiosk's window once it covers the display and its page is up:
# the static heading paints before the page's script has run, and keys typed until then are lost;
# the store's name is written by the script once it handles keys.
open_kiosk() {
  window=$(wait_window '^OLVIN Kiosk$' 60) || { cat "$HOME/olvin.log" >&2; fail "no OLVIN window"; }
  until_ok 60 fullscreen "$window" || fail "the kiosk did not go fullscreen"
  until_ok 60 above $heading 0.12 || { shot kiosk-bos; fail "the kiosk page did not paint"; }
  until_ok 60 above $store 0.3 || { shot kiosk-bos; fail "the kiosk page's script did not run"; }
}

# pin_pad_shows / pin_pad_gone: the PIN pad, drawn over the whole kiosk with its backdrop
# blurred, is on the screen / off it again. A busy machine takes seconds to draw either.
pin_pad_shows() { until_ok 30 above $pin_area 0.18; }
pin_pad_gone() { until_ok 30 below $pin_area 0.15; }

# close_with_pin WINDOW PID: Alt+F4 (the window manager's close, the request its close button sends
# too) opens the PIN pad, and the PIN ends PID.
close_with_pin() {
  type_keys "$1" key alt+F4
  pin_pad_shows || { shot kiosk-kapat; fail "Alt+F4 did not open the PIN pad"; }
  type_keys "$1" key 5 8 6 0
  ends "$2" || { kill "$2"; fail "the PIN did not end the kiosk"; }
}
