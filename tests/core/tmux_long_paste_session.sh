#!/bin/sh
# A paste of 405 lines from the page's first row: rows 1 to 400 take L001 to L400, the five
# lines left have no row, are not typed over the last row's end, and the status row says so.
# Usage: tmux_long_paste_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
open_editor
i=1
while [ $i -le 405 ]; do printf 'L%03d\n' $i; i=$((i + 1)); done > "$work/paste.txt"
tmux_ load-buffer "$work/paste.txt" || fail "tmux load-buffer"
tmux_ paste-buffer -p -d -t "$session" || fail "tmux paste-buffer"
wait_row 25 "5 pasted lines did not fit below the page's last row" "the count of lines left out"
# The view ends on row 400: its last line holds L400 alone.
line 24 | grep -q "^L400 *$" || fail "row 400 is '$(line 24)', not L400 alone"
pane | grep -q "L401" && fail "a line below the page was typed"
key x  # the key that ends the message is typed as well
wait_row 25 "Page:1" "the status line back"
echo "PASS"
