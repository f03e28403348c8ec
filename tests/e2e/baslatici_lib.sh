# Where things are on the launcher page at its opening size (1080 × 720), in the window's own
# coordinates, and what they look like. Sourced by the launcher's display tests after lib.sh.

# Card pictures in page order: four columns; rows of the first group (8 cards), of the second
# (2) and of the third (1).
picture_columns=(69 328 587 846)
picture_rows=(178 290 434 589)
picture_count=11

# area WINDOW GEOMETRY: the window's picture cut to WxH+X+Y, in $HOME/area.png.
area() {
  import -window "$1" -crop "$2" +repage "$HOME/area.png" 2>/dev/null
}

# spread_at WINDOW N: how much the colours vary where the Nth card's picture (from 1) stands at
# the opening size. A picture is a coloured tile with a letter; the page behind it is one dark tone.
spread_at() {
  local n=$(($2 - 1)) row column
  if [ "$n" -lt 8 ]; then row=$((n / 4)); column=$((n % 4))
  elif [ "$n" -lt 10 ]; then row=2; column=$((n - 8))
  else row=3; column=0
  fi
  area "$1" "40x40+$((picture_columns[column] - 20))+$((picture_rows[row] - 20))" &&
    convert "$HOME/area.png" -format '%[fx:standard_deviation]' info:
}
picture_at() { awk -v d="$(spread_at "$@")" 'BEGIN { exit !(d != "" && d > 0.08) }'; }
nothing_at() { awk -v d="$(spread_at "$@")" 'BEGIN { exit !(d != "" && d < 0.02) }'; }

every_picture_shown() {
  local n
  for n in $(seq $picture_count); do picture_at "$1" "$n" || return 1; done
}

# footer_look WINDOW: "amber" (not installed) or "green" (installed), from the badge's text.
footer_look() {
  area "$1" 86x20+31+680 || return 1
  convert "$HOME/area.png" -format '%[fx:mean.r > mean.g ? 1 : 0]' info: | sed 's/^1$/amber/; s/^0$/green/'
}

# click WINDOW X Y: a click at a place of the window.
click() {
  type_keys "$1" mousemove --window "$1" --sync "$2" "$3" click 1
}
