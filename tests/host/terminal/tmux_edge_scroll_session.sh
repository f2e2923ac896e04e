#!/bin/sh
# The pointer held on the status row, as a person holds it: a button pressed there (the middle
# one, which the editing loop leaves alone) keeps the view scrolling a row a frame; the release
# stops it. Usage: tmux_edge_scroll_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../../support/tmux_helpers.sh"
skip_unless_ready
open_editor

mouse() { tmux_ send-keys -t "$session" -l "$1"; }
# The page row of the cursor, from the status line's <column, row>.
cursor_row() { line 25 | sed -n 's/.*<[0-9]*, *0*\([0-9][0-9]*\)>.*/\1/p'; }

# The editor follows the mouse once it is up: a move first, to see that it does.
mouse "$(printf '\033[<35;10;5M')"
wait_row 25 "<09, 04>" "the mouse moved"
mouse "$(printf '\033[<1;10;25M')"
sleep 0.5
held=$(cursor_row)
echo "after half a second held on the status row the cursor is on page row $held"
# About 35 frames in half a second; the cursor starts on row 23 of the window.
[ -n "$held" ] && [ "$held" -ge 33 ] || fail "the view did not keep scrolling: row '$held'"
mouse "$(printf '\033[<1;10;25m')"
sleep 0.2
released=$(cursor_row)
sleep 0.5
[ "$(cursor_row)" = "$released" ] || fail "still scrolling after the release: $released, then $(cursor_row)"
echo "released on page row $released, and there it stays"
echo "ok"
