#!/bin/sh
# A person at the window: types, moves, toggles Insert, then the screenshot is read back pixel
# by pixel against the VGA BIOS font; a SIGTERM ends it with the page saved.
# Usage (inside an X server): xvfb_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
start_in_window "$@"

# Keys a little apart, as a person types (xvfb_fast_typing_session sends them at once).
xdotool type --delay 150 'Hi'
# Alt-minus toggles drag mode and must not type a '-' (the column would be 4 at the end);
# Insert toggles the Insert state.
xdotool key --delay 150 Insert alt+minus Left Right
sleep 0.5
shoot || give_up "no screenshot"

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
shoot || give_up "no screenshot"
glyph_0='..###... .##.##.. ##...##. ##...##. ##.#.##. ##.#.##. ##...##. ##...##. .##.##.. ..###...'
glyph_1='...##... ..###... .####... ...##... ...##... ...##... ...##... ...##... ...##... .######.'
glyph_4='....##.. ...###.. ..####.. .##.##.. ##..##.. #######. ....##.. ....##.. ....##.. ...####.'
expect_cell "status column 40 from the mouse" 1 24 "$cyan" "$glyph_4"
expect_cell "status column 40 from the mouse" 2 24 "$cyan" "$glyph_0"
expect_cell "status row 10 from the mouse" 5 24 "$cyan" "$glyph_1"
expect_cell "status row 10 from the mouse" 6 24 "$cyan" "$glyph_0"

# Without a terminal to run it in (standard input is not one here), the shell command does
# nothing: the editor stays, with the page as it was.
xdotool key alt+j
sleep 1
wait_for_editor
expect_cell "no shell without a terminal: the page is still there" 0 0 "$grey" \
  '##...##. ##...##. ##...##. ##...##. #######. ##...##. ##...##. ##...##. ##...##. ##...##.'

# A SIGTERM ends the program, which saves the page first.
kill -TERM "$pid"
ended=no
for _ in $(seq 50); do
  if ! kill -0 "$pid" 2>/dev/null; then ended=yes; break; fi
  sleep 0.1
done
if [ "$ended" = yes ]; then
  wait "$pid"
  code=$?
  [ "$code" -eq 143 ] || fail "SIGTERM ended the program with exit code $code, not 128 + 15"
  grep -q 'terminated (SIGTERM)' program.out || fail "no word of the SIGTERM"
  [ -s KOLBRIX-RECOVER-1.ADF ] || fail "the typed page was not saved"
  echo "ok: SIGTERM saved the page and ended the program"
else
  fail "SIGTERM did not end the program"
  kill -KILL "$pid" 2>/dev/null
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all window checks passed"
