#!/bin/sh
# Colours changed in the palette editor and never saved: ALT-G asks before it greys them, and
# No keeps them.
# Usage: tmux_palette_question_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
open_editor
key M-e
wait_for "Pallette" "the palette editor"
key Down + + + + + Escape
wait_row 25 "Page:1" "back from the palette editor"
key M-g
wait_for "Greyscale and Lose the Custom Colours?" "the question before the colours go"
key n
sleep 0.3
pane | grep -q "Lose the Custom" && fail "the question stayed after No"
line 1 | grep -q n && fail "the answer was typed on the page"
echo "PASS"
