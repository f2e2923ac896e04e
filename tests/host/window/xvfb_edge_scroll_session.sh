#!/bin/sh
# The pointer resting on the status row keeps the view scrolling a row a frame; moved into the
# window it stops. A character typed then lands on the page row the view shows, as the
# recovery file written at a SIGTERM tells.
# Usage (inside an X server): xvfb_edge_scroll_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

to_cell 10 24
sleep 0.5
to_cell 10 12
sleep 0.3
xdotool type 'x'
sleep 0.3
end_with_recovery_file typed
row=$(adf_find_row KOLBRIX-RECOVER-1.ADF 120)
echo "the x typed on window row 12 after half a second on the status row is on page row $row"
# At 70 frames a second the view moved about 35 rows: row 12 of the window shows page row 47.
[ "$row" -ge 40 ] || fail "the view did not keep scrolling (the x is on page row $row)"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
