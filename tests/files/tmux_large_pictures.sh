#!/bin/sh
# A person at a terminal with pictures larger than 80 x 400: the corpus's 160-column BIN and
# its 3266-row ANSI load whole, are edited at their last column and row (the BIN also at its
# own last row, as the page below it is room to draw on), saved, and kolconv reads the saved
# files as the originals plus the edits, cell for cell.
# Usage: tmux_large_pictures.sh path/to/kolbrix path/to/kolconv path/to/corpus
# Exit 77 (skipped) when tmux, the program or the corpus is missing.
set -u
program=$1 kolconv=$2 corpus=$3
. "$(dirname "$0")/../support/tmux_helpers.sh"
. "$(dirname "$0")/../support/picture_compare.sh"
skip_unless_ready
wide=$corpus/bin/textmodes__parser__goo-metroid.bin
long=$corpus/ans/ansilove__ansilove.js__blocktronics_acid_trip.ans
[ -f "$wide" ] && [ -f "$long" ] || { echo "no corpus at $corpus: skipped"; exit 77; }
cp "$wide" "$work/GOO.BIN" && cp "$long" "$work/ACID.ANS" && chmod u+w "$work"/* || exit 1

open_editor "'$program' --terminal /Q GOO.BIN"
# 160 columns: End goes to the last one, the view 81 columns on.
key End
wait_row 25 "<160, 01>" "the BIN's last column"
key C-End End
wait_row 25 "<160, 400>" "the page's last cell"
text "Z"
tmux_ send-keys -t "$session" -N 233 Up
wait_row 25 "<160, 167>" "the picture's own last row"
text "Y"
wait_row 25 "<01, 168>" "the wrap onto the next row"

key M-s
wait_for "Select a saving Format" "no format menu"
key b
wait_for "Filename to Save as" "no file name prompt"
text "SAVED"
key Enter
wait_for "add SAUCE?" "no SAUCE question"
key y
# The form starts with the loaded file's record: Enter keeps its three fields.
sleep 0.5
key Enter Enter Enter
wait_for "Page:1" "the editor after the save"
[ -f SAVED.BIN ] || fail "SAVED.BIN was not written"

# The long ANSI through the file browser.
key M-l
wait_for "arrow keys to scroll" "no file browser"
text "acid.ans"
key Enter
wait_row 25 "<01, 01>" "the ANSI loaded"
key C-End
sleep 0.5
rows=$(line 25 | sed -n 's/^<01, \([0-9]*\)>.*/\1/p')
[ -n "$rows" ] && [ "$rows" -ge 3266 ] || fail "the ANSI's last row is not in the page: '$(line 25)'"
key End
wait_row 25 "<80, $rows>" "the ANSI's last cell"
text "Q"
key M-s
wait_for "Select a saving Format" "no format menu"
key a
wait_for "Filename to Save as" "no file name prompt"
text "SAVED"
key Enter
wait_for "add SAUCE?" "no SAUCE question"
key n
wait_for "Page:1" "the editor after the save"
[ -f SAVED.ANS ] || fail "SAVED.ANS was not written"
key M-x
wait_for "Quit?" "no quit question"
key y
wait_for "KOLBRIX-EXIT:0" "the program did not end"

# kolconv reads the saved files as the originals plus the edits: the BIN exactly as its file
# holds its 168 rows (the last of them blank), the ANSI with its blank cells as one, as the
# format keeps them.
[ "$(picture_width SAVED.BIN)" = 160 ] || fail "SAVED.BIN reads $(picture_width SAVED.BIN) columns wide"
bin_cells GOO.BIN > goo.cells
cells SAVED.BIN > saved-bin.cells
changes=$(changed_cells goo.cells saved-bin.cells 160)
[ "$changes" = "160,167: 89 7
160,400: 90 7" ] || fail "SAVED.BIN is not GOO.BIN with the two edits: $changes"

cells ACID.ANS | blank_as_one > acid.cells
cells SAVED.ANS | blank_as_one > saved-ans.cells
changes=$(changed_cells acid.cells saved-ans.cells 80)
[ "$changes" = "80,$rows: 81 7" ] || fail "SAVED.ANS is not ACID.ANS with the edit: $(echo "$changes" | head -5)"
echo "PASS: the 160-column BIN and the 80 x $rows ANSI read back as the originals plus the edits"
exit 0
