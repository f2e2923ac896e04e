#!/bin/sh
# A pointer parked on the status row scrolls while it is being used; a key that moves the view
# (Ctrl-Home) ends that, so what is typed next lands where the key put the cursor. On the top
# row the pointer scrolls up as it does down on the status row, anywhere in the row's height.
# The recovery file written at a SIGTERM holds the page.
# Usage (inside an X server): xvfb_edge_key_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

to_cell 10 24
sleep 1
xdotool key ctrl+Home
sleep 1.5
xdotool type 'x'
sleep 0.3
# Down again by resting on the status row, a w typed there; then up by resting on the top row
# (in the middle of its height) until the page's first row shows, and a y typed on row 12. The
# pointer is still on the status row after the x: the hand moves it off and back.
to_cell 10 20
to_cell 10 24
sleep 1.5
to_cell 10 12
sleep 0.3
xdotool type 'w'
sleep 0.3
to_cell 10 0
sleep 3
to_cell 10 12
sleep 0.3
xdotool type 'y'
sleep 0.3
end_with_recovery_file typed
x_row=$(adf_find_row KOLBRIX-RECOVER-1.ADF 120)
w_row=$(adf_find_row KOLBRIX-RECOVER-1.ADF 119)
y_row=$(adf_find_row KOLBRIX-RECOVER-1.ADF 121)
echo "x on page row $x_row, w on $w_row, y on $y_row"
[ "$x_row" -eq 1 ] || fail "the x typed after Ctrl-Home is on page row $x_row, not row 1"
[ "$w_row" -gt 60 ] || fail "resting on the status row did not scroll down (w on row $w_row)"
[ "$y_row" -ge 1 ] && [ "$y_row" -le 13 ] ||
  fail "resting on the top row did not scroll back up (y on row $y_row)"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
