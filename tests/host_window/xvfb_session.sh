#!/bin/sh
# A person at the window: types, moves, toggles Insert, then the screenshot is read back pixel
# by pixel against the VGA BIOS font.
# Usage (inside an X server): xvfb_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
cd "$1" || exit 1
shift

SDL_AUDIODRIVER=dummy "$@" /Q </dev/null >program.out 2>&1 &
pid=$!
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
give_up() {
  echo "FAIL: $*"
  kill "$pid" 2>/dev/null
  cat program.out
  exit 1
}

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kolbrix$' | head -n 1)
[ -n "$wid" ] || give_up "no window titled Kolbrix appeared"
xdotool windowfocus --sync "$wid" || give_up "the window did not take the focus"
echo "ready: window $wid"

eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
scale=$((WIDTH / 640))
echo "window ${WIDTH}x${HEIGHT} at $X,$Y: scale $scale"
[ "$scale" -ge 1 ] && [ "$WIDTH" -eq $((640 * scale)) ] && [ "$HEIGHT" -eq $((400 * scale)) ] ||
  give_up "the window is not a whole multiple of 640x400"

# The 8x16 pixels of a cell (0-based column and row) of shot.png as '#' where the pixel has the
# colour given and '.' where it is black; any other colour shows as '?'.
cell() {
  convert shot.png -crop "$((8 * scale))x$((16 * scale))+$((X + $1 * 8 * scale))+$((Y + $2 * 16 * scale))" \
    +repage -sample '8x16!' -depth 8 txt:- |
    awk -v fg="$3" '
      /^#/ { next }
      { split($1, at, /[,:]/); c = ($3 == fg) ? "#" : ($3 == "#000000") ? "." : "?";
        line[at[2]] = line[at[2]] c }
      END { for (y = 0; y < 16; y++) printf "%s ", line[y]; print "" }'
}
picture() {  # the 10 glyph rows of a VGA 8x16 letter between its blank rows
  echo "........ ........ $* ........ ........ ........ ........ "
}
expect_cell() {  # name column row colour glyph-rows...
  name=$1 column=$2 row=$3 colour=$4
  shift 4
  want=$(picture "$@")
  got=$(cell "$column" "$row" "$colour")
  if [ "$got" = "$want" ]; then
    echo "ok: $name"
  else
    fail "$name at ($column,$row)"
    echo "  want: $want"
    echo "  got:  $got"
  fi
}

grey='#AAAAAA' cyan='#00AAAA' blue='#5555FF'
glyph_P='######.. .##..##. .##..##. .##..##. .#####.. .##..... .##..... .##..... .##..... ####....'

# The editor fades in from black; it reads keys once the status line is there in full colour.
ready=no
for _ in $(seq 100); do
  import -window root shot.png 2>/dev/null &&
    [ "$(cell 28 24 "$grey")" = "$(picture "$glyph_P")" ] && { ready=yes; break; }
  sleep 0.1
done
[ "$ready" = yes ] || give_up "the status line never appeared"
sleep 0.2

# Keys a little apart, as a person types: the editor takes one key per pass of its loop.
xdotool type --delay 150 'Hi'
# Alt-minus toggles drag mode and must not type a '-' (the column would be 4 at the end);
# Insert toggles the Insert state.
xdotool key --delay 150 Insert alt+minus Left Right
sleep 0.5
import -window root shot.png || give_up "no screenshot"

expect_cell "typed H" 0 0 "$grey" \
  '##...##. ##...##. ##...##. ##...##. #######. ##...##. ##...##. ##...##. ##...##. ##...##.'
expect_cell "typed i" 1 0 "$grey" \
  '...##... ...##... ........ ..###... ...##... ...##... ...##... ...##... ...##... ..####..'
expect_cell "status column 03 after Left and Right" 2 24 "$cyan" \
  '.#####.. ##...##. .....##. .....##. ..####.. .....##. .....##. .....##. ##...##. .#####..'
expect_cell "status Ins" 20 24 "$blue" \
  '..####.. ...##... ...##... ...##... ...##... ...##... ...##... ...##... ...##... ..####..'
expect_cell "status Atr (drag mode)" 16 24 "$grey" \
  '...#.... ..###... .##.##.. ##...##. ##...##. #######. ##...##. ##...##. ##...##. ##...##.'
expect_cell "status Page:" 28 24 "$grey" "$glyph_P"

# The mouse, 8 driver units a cell: the editor's cursor follows the pointer (cell 40, 10).
xdotool mousemove "$((X + (40 * 8 + 3) * scale))" "$((Y + (10 * 16 + 9) * scale))"
sleep 0.5
import -window root shot.png || give_up "no screenshot"
glyph_0='..####.. .##..##. ##....## ##....## ##.##.## ##.##.## ##....## ##....## .##..##. ..####..'
glyph_1='...##... ..###... .####... ...##... ...##... ...##... ...##... ...##... ...##... .######.'
glyph_4='....##.. ...###.. ..####.. .##.##.. ##..##.. #######. ....##.. ....##.. ....##.. ...####.'
expect_cell "status column 40 from the mouse" 1 24 "$cyan" "$glyph_4"
expect_cell "status column 40 from the mouse" 2 24 "$cyan" "$glyph_0"
expect_cell "status row 10 from the mouse" 5 24 "$cyan" "$glyph_1"
expect_cell "status row 10 from the mouse" 6 24 "$cyan" "$glyph_0"

# Quit as a person does: Alt-X, then yes.
xdotool key --delay 80 alt+x
sleep 0.3
xdotool type --delay 80 y
ended=no
for _ in $(seq 50); do
  if ! kill -0 "$pid" 2>/dev/null; then ended=yes; break; fi
  sleep 0.1
done
if [ "$ended" = yes ]; then
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "Alt-X, Y ended with exit code $code"
  echo "ok: quit"
else
  fail "Alt-X, Y did not end the program"
  kill "$pid" 2>/dev/null
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all window checks passed"
