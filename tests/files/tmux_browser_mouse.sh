#!/bin/sh
# A person at a terminal with a mouse: ALT-L, a click on a picture's name in the file browser
# puts it on the name line, a double click on it loads it (beside it, nothing); the editor is back in the editing
# loop, not in a block selection started by the button that was still held.
# Usage: tmux_browser_mouse.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
# SGR mouse reports as a terminal sends them: press (M) and release (m) of the left button at a
# 1-based column and row.
press() { tmux_ send-keys -t "$session" -l "$(printf '\033[<0;%s;%sM' "$1" "$2")"; }
release() { tmux_ send-keys -t "$session" -l "$(printf '\033[<0;%s;%sm' "$1" "$2")"; }

printf 'Meow' > "$work/CAT.ANS"
printf 'Woof' > "$work/DOG.ANS"
open_editor

key M-l
wait_for "arrow keys to scroll" "no file browser"
# "..", CAT.ANS, DOG.ANS: the third cell, at column 4 of row 18; the name line is row 24.
line 18 | grep -qF "DOG.ANS" || fail "DOG.ANS is not in the third cell: '$(line 18)'"
line 24 | grep -qF "DOG.ANS" && fail "the name line shows DOG.ANS before any click"

press 6 18
sleep 0.1
release 6 18
wait_row 24 "DOG.ANS" "a click on DOG.ANS"
pane | grep -qF "arrow keys to scroll" || fail "one click closed the browser"

# A click beside the names does nothing.
press 40 5
sleep 0.1
release 40 5
sleep 0.3
line 24 | grep -qF "DOG.ANS" || fail "a click beside the list changed the name line: '$(line 24)'"

# Nor a double click on the empty part of DOG.ANS's row, right of the name.
press 40 18; release 40 18; press 40 18; release 40 18
sleep 0.5
pane | grep -qF "arrow keys to scroll" || fail "a double click beside DOG.ANS closed the browser"
pane | grep -qF "Woof" && fail "a double click beside DOG.ANS loaded it"

press 6 18; release 6 18; press 6 18; release 6 18
wait_for "Woof" "a double click on DOG.ANS"
wait_row 25 "<01, 01>" "the editing loop after the load"
sleep 0.3
pane | grep -qF "Move the Box" && fail "the double click started a block selection"
pane | grep -qF "Meow" && fail "CAT.ANS was loaded"
echo "PASS"
exit 0
