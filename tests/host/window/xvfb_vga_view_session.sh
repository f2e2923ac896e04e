#!/bin/sh
# ALT-V at the window: the picture drawn as pixels at the window's scale, centred, the text
# gone meanwhile; a key brings the editor back.
# Usage (inside an X server): xvfb_vga_view_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
start_in_window "$@"

glyph_H='##...##. ##...##. ##...##. ##...##. #######. ##...##. ##...##. ##...##. ##...##. ##...##.'
xdotool type --delay 150 'H'
xdotool key --delay 150 alt+v
# One text row of pixels, as wide as the window: at the window's scale it is 16 x scale
# pixels high, in the middle of the 400 x scale of the window, so in cell row 12.
wait_for_cell 0 12 "$grey" "$glyph_H" || fail "the picture's H is not in the middle of the window"
shoot || give_up "no screenshot"
cp shot.png vga_view.png
expect_cell "no H at the top while the picture is shown" 0 0 "$grey" \
  '........ ........ ........ ........ ........ ........ ........ ........ ........ ........'
expect_cell "no status line while the picture is shown" 28 24 "$grey" \
  '........ ........ ........ ........ ........ ........ ........ ........ ........ ........'
# F11 (the 4:3 shape) restretches the picture inside the window, whose size stays.
size_before=$(xdotool getwindowgeometry "$wid" | grep Geometry)
xdotool key --delay 150 F11
sleep 0.5
[ "$(xdotool getwindowgeometry "$wid" | grep Geometry)" = "$size_before" ] ||
  fail "F11 in the view resized the window: $(xdotool getwindowgeometry "$wid" | grep Geometry)"
xdotool key --delay 150 F11
xdotool key --delay 150 Down End
sleep 0.3
shoot || give_up "no screenshot"
expect_cell "the scroll keys keep the picture" 0 12 "$grey" "$glyph_H"
xdotool key --delay 150 x
wait_for_editor

shoot || give_up "no screenshot"
expect_cell "the page again after a key" 0 0 "$grey" "$glyph_H"
expect_cell "the key was the view's" 1 0 "$grey" \
  '........ ........ ........ ........ ........ ........ ........ ........ ........ ........'

# A picture taller than the window: row 1 and row 400. The wheel scrolls it, a step at a time.
xdotool key --delay 150 ctrl+End
xdotool type --delay 150 'H'
xdotool key --delay 150 alt+v
wait_for_cell 0 0 "$grey" "$glyph_H" || fail "the tall picture does not start at its top"
xdotool mousemove "$((X + 100))" "$((Y + 100))" click 5
sleep 0.5
shoot || give_up "no screenshot"
expect_cell "a wheel step down scrolls row 1 away" 0 0 "$grey" \
  '........ ........ ........ ........ ........ ........ ........ ........ ........ ........'
xdotool click 4
wait_for_cell 0 0 "$grey" "$glyph_H" || fail "a wheel step up does not bring row 1 back"
echo "ok: the wheel scrolls the picture"
xdotool key --delay 150 x
wait_for_editor

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all window checks passed"
