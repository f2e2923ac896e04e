#!/bin/sh
# The terminal's large-pictures session in the window: the corpus's 160-column BIN and its
# 3266-row ANSI load whole, are edited at their last column and row with the keys, saved, and
# kolconv reads the saved files as the originals plus the edits, cell for cell.
# Usage (inside an X server): xvfb_large_pictures_session.sh WORKDIR PROGRAM [ARGUMENT...], with
# KOLCONV the converter and KOLBRIX_CORPUS the corpus; skipped (77) without them.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
kolconv=${KOLCONV:-}
. "$here/../../support/picture_compare.sh"
corpus=${KOLBRIX_CORPUS:-}
wide=$corpus/bin/textmodes__parser__goo-metroid.bin
long=$corpus/ans/ansilove__ansilove.js__blocktronics_acid_trip.ans
[ -x "$kolconv" ] && [ -f "$wide" ] && [ -f "$long" ] || { echo "no corpus or kolconv: skipped"; exit 77; }
cp "$wide" "$1/GOO.BIN" && cp "$long" "$1/ACID.ANS" && chmod u+w "$1"/* || exit 1
work=$1 program=$2
shift 2
start_in_window "$work" "$program" "$@" GOO.BIN
to_cell 40 12  # the pointer in the middle of the window, away from its edges
sleep 0.3

# The window shows the view of the page: End brings the last columns, the last one on the
# window's last column.
xdotool key --delay 100 End
sleep 0.5
shoot && cp shot.png wide-end.png
xdotool key --delay 100 ctrl+End End
xdotool type --delay 100 Z
xdotool key --delay 15 --repeat 233 Up
sleep 1
xdotool type --delay 100 Y
sleep 0.5
xdotool key --delay 200 alt+s b
xdotool type --delay 100 SAVED
xdotool key --delay 300 Return y
sleep 1
xdotool key --delay 300 Return Return Return
sleep 1
[ -f SAVED.BIN ] || give_up "SAVED.BIN was not written"
wait_for_editor

xdotool key --delay 200 alt+l
sleep 1
xdotool type --delay 100 acid.ans
xdotool key Return
sleep 1
xdotool key --delay 200 ctrl+End End
xdotool type --delay 100 Q
sleep 0.5
shoot && cp shot.png long-end.png
xdotool key --delay 200 alt+s a
xdotool type --delay 100 SAVED
xdotool key --delay 300 Return n
sleep 1
[ -f SAVED.ANS ] || give_up "SAVED.ANS was not written"
xdotool key --delay 300 alt+x y
for _ in $(seq 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && give_up "the program did not end after ALT-X"

[ "$(picture_width SAVED.BIN)" = 160 ] || fail "SAVED.BIN reads $(picture_width SAVED.BIN) columns wide"
bin_cells GOO.BIN > goo.cells
cells SAVED.BIN > saved-bin.cells
changes=$(changed_cells goo.cells saved-bin.cells 160)
[ "$changes" = "160,167: 89 7
160,400: 90 7" ] || fail "SAVED.BIN is not GOO.BIN with the two edits: $(echo "$changes" | head -5)"
rows=$(last_used_row SAVED.ANS)
[ "$rows" -ge "$(last_used_row ACID.ANS)" ] || fail "SAVED.ANS ends on row $rows"
cells ACID.ANS | blank_as_one > acid.cells
cells SAVED.ANS | blank_as_one > saved-ans.cells
changes=$(changed_cells acid.cells saved-ans.cells 80)
[ "$changes" = "80,$rows: 81 7" ] || fail "SAVED.ANS is not ACID.ANS with the edit: $(echo "$changes" | head -5)"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "ok: the 160-column BIN and the 80 x $rows ANSI read back as the originals plus the edits"
