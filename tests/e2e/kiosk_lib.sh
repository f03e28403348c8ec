# Helpers for the display tests of the kiosk in its real window; sourced after lib.sh.

# The kiosk's own process: the supervisor's child, or the program itself.
kiosk_process() { pgrep -P "$1" -x korvel-olvin || echo "$1"; }

pin_area=200x60+540+180
heading=600x60+340+440  # "Fiyatını görmek için", white on the dark waiting screen

# open_kiosk: sets `window` to the kiosk's window once it covers the display and its page painted.
open_kiosk() {
  window=$(wait_window '^OLVIN Kiosk$' 60) || { cat "$HOME/olvin.log" >&2; fail "no OLVIN window"; }
  until_ok 60 fullscreen "$window" || fail "the kiosk did not go fullscreen"
  until_ok 60 above $heading 0.12 || { shot kiosk-bos; fail "the kiosk page did not paint"; }
}

# close_with_pin WINDOW PID: Alt+F4 (the window manager's close, the request its close button sends
# too) opens the PIN pad, and the PIN ends PID.
close_with_pin() {
  type_keys "$1" key alt+F4
  until_ok 5 above $pin_area 0.18 || { shot kiosk-kapat; fail "Alt+F4 did not open the PIN pad"; }
  type_keys "$1" key 5 8 6 0
  ends "$2" || { kill "$2"; fail "the PIN did not end the kiosk"; }
}
