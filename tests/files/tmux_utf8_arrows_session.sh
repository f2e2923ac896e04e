#!/bin/sh
# A person at a terminal: a picture a terminal editor saved in UTF-8 loads one cell a
# character; a row holding the arrow glyphs saved as ANSI asks for look-alikes, and, with
# them, loads back whole.
# Usage: tmux_utf8_arrows_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

printf '\033[1;36m\342\225\224\342\225\220\342\225\227 caf\303\251 \342\206\222 next\r\nrow two\r\n' > "$work/term.ans"
open_editor "'$program' --terminal /Q term.ans"
wait_row 1 "╔═╗ café → next" "the UTF-8 picture, one cell a character"
wait_row 2 "row two" "the second row right below"
echo "ok: a UTF-8 picture loads one cell a character"

# The → is the end-of-file byte's glyph: saved as it is, other programs stop there. The save
# asks; with look-alikes it reads back whole.
key M-s
wait_for "Select a saving Format" "the format menu"
key a
wait_for "Filename to Save as" "the name field"
text "arrows"
key Enter
wait_for "Control glyphs in 1 cells: write look-alikes?" "the question of the control glyphs"
key y
wait_for "add SAUCE?" "the SAUCE question"
key n
sleep 0.3
[ -f "$work/arrows.ans" ] || fail "arrows.ans was not written"
key M-c
wait_for "Clear the Current Page?" "no clear question"
key y
sleep 0.3
key M-l
wait_for "arrow keys to scroll" "the file browser"
text "arrows.ans"
key Enter
wait_row 1 "╔═╗ café ► next" "the look-alike of the arrow, read back whole"
wait_row 2 "row two" "the row after it"
echo "PASS"
exit 0
