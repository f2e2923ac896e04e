#!/bin/sh
# ALT-V in a real terminal: the picture shown as half blocks in 24-bit colour, scrolled with
# the keys, and any other key brings the editor back as it was.
# Usage: tmux_vga_view.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

open_editor "COLORTERM=truecolor '$program' --terminal /Q"
text "#####"
wait_row 25 "<06, 01>" "five blocks typed"
before=$(pane)
key M-v
# A text row is 16 pixels, two terminal rows at 80 columns: the typed row fills rows 1 and 2.
upper=$(printf '\342\226\200')
wait_row 1 "$upper$upper$upper$upper" "the picture in half blocks"
line 25 | grep -qF "<06, 01>" && fail "the status line is still shown over the picture"
colours=$(tmux_ capture-pane -t "$session" -p -e | sed -n 1p)
case "$colours" in *"38;2;"*) ;; *) fail "the half blocks have no 24-bit colours: $colours" ;; esac
# Scrolling keys stay in the view.
key Down End Home
wait_row 1 "$upper$upper$upper$upper" "still the picture after scrolling"
key x
wait_row 25 "<06, 01>" "the editor back after a key"
[ "$(pane)" = "$before" ] || fail "the screen differs after the view"
echo "PASS"
exit 0
