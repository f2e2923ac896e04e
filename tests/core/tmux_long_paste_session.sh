#!/bin/sh
# A paste of 405 lines from the page's first row: rows 1 to 400 take L001 to L400, and the page
# grows below row 400 for the five lines left, each on a row of its own; the last line break
# leaves the cursor on row 406. (Only below the largest page, 10 000 rows, are lines left out.)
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
wait_row 25 "<01, 406>" "the whole paste typed, the page grown"
pane | grep -q "did not fit" && fail "lines were left out"
# The view ends on the new last rows: L401..L405 each alone on its row.
for n in 401 403 405; do
  pane | grep -q "^L$n *$" || fail "L$n is not on a row of its own"
done
key C-End
wait_row 25 "<01, 406>" "the page's last row is 406"
echo "PASS"
