#!/bin/sh
# Half a minute without a key dims the colours; the key that ends the dimming is typed as well,
# not only used to wake the screen.
# Usage: tmux_dimmer_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
open_editor
wait_row 25 "Page:1" "the status line"
text "a"
wait_row 1 "a" "the letter typed before the pause"
status() { tmux_ capture-pane -t "$session" -p -e -S 24 -E 24; }
bright=$(status)
# 2000 passes at 70 a second start the dimming; the first step comes five seconds later.
sleep 40
[ "$(status)" = "$bright" ] && fail "the colours are not dimmed after 40 seconds"
text "Z"
wait_row 1 "aZ" "the key that ended the dimming"
key Left  # the status line names the column the cursor is in, as before the Z
sleep 0.3
[ "$(status)" = "$bright" ] || fail "the colours did not come back"
echo "PASS"
