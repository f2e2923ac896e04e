#!/bin/sh
# A terminal that offers mouse reports in pixels: it answers the editor's questions that it
# knows mode 1016 and that its cells are 8 by 16 pixels (tmux knows neither, so the answers are
# typed into the pane as the terminal would send them). From then on the reports are pixels, and
# a half-block stroke dragged through the lower halves of cells paints the lower pixels, without
# Shift. Saved as BIN, the file says so.
# Usage: tmux_pixel_reports.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

open_editor
tmux_ send-keys -t "$session" -l "$(printf '\033[?1016;2$y\033[6;16;8t')"
sleep 0.3
key M-t h
wait_row 25 "Half-block" "the half-block tool"

# report BUTTON X Y FINAL: an SGR report of the pixel (1-based) X, Y.
report() {
  tmux_ send-keys -t "$session" -l "$(printf '\033[<%d;%d;%d%s' "$1" "$2" "$3" "$4")"
  sleep 0.08
}
# Pixel rows 13..16 of a cell are its lower half: the pointer in cell row 3 (0-based), columns
# 4..9, which paints page row 3, columns 4..9.
y=$((3 * 16 + 13))
report 35 $((4 * 8 + 4)) $y M
report 0 $((4 * 8 + 4)) $y M
report 32 $((9 * 8 + 4)) $y M
report 0 $((9 * 8 + 4)) $y m
sleep 0.3

key M-s
wait_for "Select a saving Format" "no format menu"
key b
wait_for "Filename to Save as" "no file name prompt"
text "PIXELS"
key Enter
wait_for "add SAUCE?" "no SAUCE question"
key n
for _ in $(seq 50); do [ -f PIXELS.BIN ] && break; sleep 0.1; done
[ -f PIXELS.BIN ] || fail "PIXELS.BIN was not saved"
sleep 0.2

# Row 3's cells 3..10: a blank, six lower half blocks in grey on black, a blank.
cells=$(od -An -v -tx1 -j $((2 * 160 + 2 * 2)) -N 16 PIXELS.BIN | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
want="20 07 dc 07 dc 07 dc 07 dc 07 dc 07 dc 07 20 07"
[ "$cells" = "$want" ] || fail "row 3 holds '$cells', not the lower pixels '$want'"
echo "ok: pixel reports paint the lower half of the cells without Shift"
