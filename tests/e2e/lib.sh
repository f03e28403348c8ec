# Helpers for the display tests: a fresh user, the product, waiting for windows, screenshots.
# Sourced by the *_test.sh scripts; KORVEL_BUILD names the build folder.

shots=${KORVEL_BUILD:?}/e2e-ekran
mkdir -p "$shots"

# A fresh user: a temporary HOME with nothing of the product in it, plain C labels.
fresh_user() {
  HOME=$(mktemp -d)
  export HOME
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME
  export LC_ALL=C.UTF-8 LANGUAGE=C
  # a still caret, so that a screen area that has taken its keys stays the same
  mkdir -p "$HOME/.config/gtk-3.0"
  printf '[Settings]\ngtk-cursor-blink=false\n' >"$HOME/.config/gtk-3.0/settings.ini"
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$HOME"' EXIT
}

# wait_window REGEX [SECONDS]: prints the id of the first visible window whose title matches.
wait_window() {
  local pattern=$1 seconds=${2:-30} id
  local deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window matching '$pattern' within ${seconds}s" >&2
  return 1
}

# shot NAME: a screenshot of the whole display; prints its path.
shot() {
  sleep 0.5  # let the window paint
  import -window root "$shots/$1.png"
  echo "screenshot: $shots/$1.png"
}

# press WINDOW KEYS…: activates the window and types the keys as a user would (GTK ignores keys
# sent to a window directly), then releases them (a held key would reach later boxes).
press() {
  local window=$1; shift
  xdotool windowactivate "$window" 2>/dev/null || true
  for _ in $(seq 50); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break; sleep 0.1; done
  xdotool key "$@"
  xdotool keyup "$@" 2>/dev/null || true
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# until_ok SECONDS COMMAND…: runs the command every 0.2 s until it succeeds.
until_ok() {
  local seconds=$1; shift
  for _ in $(seq $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}

# ends PID: the process is gone within 10 s.
ends() {
  until_ok 10 eval "! kill -0 $1 2>/dev/null" && wait "$1"
}

# type_keys WINDOW XDOTOOL-COMMAND…: keys and clicks go through the X server's test extension,
# so the window manager and GTK treat them as typed.
type_keys() { xdotool windowactivate --sync "$1" 2>/dev/null || true; shift; xdotool "$@"; }

# mark_installed KEY PROGRAM: an edition whose program file lies in its install folder counts as
# installed, so it asks no question at start.
mark_installed() {
  mkdir -p "$HOME/.local/share/Programs/KORVEL-$1"
  touch "$HOME/.local/share/Programs/KORVEL-$1/$2"
}

# brightness GEOMETRY: mean brightness (0..1) of a screen area such as 200x60+540+180.
brightness() {
  import -window root -crop "$1" +repage "$HOME/area.png"
  convert "$HOME/area.png" -format '%[fx:mean]' info:
}
above() { awk -v v="$(brightness "$1")" -v m="$2" 'BEGIN { exit !(v > m) }'; }
below() { awk -v v="$(brightness "$1")" -v m="$2" 'BEGIN { exit !(v < m) }'; }

# fullscreen WINDOW: the window covers the whole 1280x800 display.
fullscreen() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 800 ]
}

# web_processes PID: the web processes of the program with that process id.
web_processes() { pgrep -P "$1" -x WebKitWebProces || true; }

# area_sum GEOMETRY: a checksum of what a screen area shows now.
area_sum() { import -window root -crop "$1" +repage rgb:- | md5sum; }

# settled GEOMETRY: the screen area stays the same for a second (a busy machine's page may still be
# working through keys typed, or a dialog opening); gives up after 30 s.
settled() {
  local last="" now same=0
  for _ in $(seq 100); do
    now=$(area_sum "$1")
    if [ "$now" = "$last" ]; then same=$((same + 1)); [ $same -ge 3 ] && return 0; else same=0; fi
    last=$now
    sleep 0.3
  done
  return 1
}
