#!/bin/sh
# A person with a mouse at the window: ALT-L, a click on a picture's name in the file browser
# puts it on the name line, a double click on it loads it (beside it, nothing); the editor is back in the editing
# loop, not in a block selection started by the button that was still held; a double click
# whose clicks reach the program together is one too. ALT-X, and a click on Yes ends the program.
# Usage (inside an X server): xvfb_browser_mouse_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
# Written before the program starts, so the browser lists "..", CAT.ANS, DOG.ANS.
printf 'SP' > "$1/CAT.ANS"
printf 'PS' > "$1/DOG.ANS"
start_in_window "$@"

# The editing loop's status line shows "Page:" from column 29 (1-based).
editing() { [ "$(cell 28 24 "$grey")" = "$(picture "$glyph_P")" ]; }
# A digest of the pixels of a 0-based screen row of shot.png.
row_digest() {
  convert shot.png -crop "$((640 * scale))x$((16 * scale))+$X+$((Y + $1 * 16 * scale))" +repage \
    rgb:- | md5sum
}

xdotool key alt+l
sleep 1
shoot || give_up "no screenshot"
editing && give_up "ALT-L did not open the browser"
browsing=$(row_digest 23)

# The browser's cells start at column 4 of row 16 (1-based): DOG.ANS is in the third.
to_cell 5 17
xdotool click 1
sleep 0.6
shoot || give_up "no screenshot"
[ "$(row_digest 23)" != "$browsing" ] || fail "a click on DOG.ANS left the name line as it was"
editing && fail "one click closed the browser"

# A double click on the empty part of DOG.ANS's row, right of the name, opens nothing.
to_cell 40 17
xdotool click --repeat 2 --delay 120 1
sleep 0.6
shoot || give_up "no screenshot"
editing && fail "a double click beside DOG.ANS closed the browser"
to_cell 5 17

# A person's double click, the presses 120 ms apart. A picture that does not place its cursor
# starts on the top row.
xdotool click --repeat 2 --delay 120 1
wait_for_cell 0 0 "$grey" "$glyph_P" || fail "a double click on DOG.ANS did not load it"
sleep 0.5
shoot || give_up "no screenshot"
expect_cell "DOG.ANS loaded" 1 0 "$grey" "$glyph_S"
# A block selection would show its prompt on the status row and highlight the page.
expect_cell "the editing loop's status line after the load" 28 24 "$grey" "$glyph_P"

# Both clicks of a double click at once, as a busy program finds them queued: CAT.ANS, the
# second cell, is loaded.
xdotool key alt+l
sleep 1
to_cell 5 16
xdotool click --repeat 2 --delay 0 1
wait_for_cell 0 0 "$grey" "$glyph_S" || fail "a double click whose clicks came at once was lost"
expect_cell "CAT.ANS loaded" 1 0 "$grey" "$glyph_P"

xdotool key alt+x
sleep 0.5
# "Are you sure you want to Quit? " then " Yes " from column 32 of the row above the status line
# (1-based).
to_cell 33 23
xdotool click 1
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "a click on Yes did not end the program"
  kill "$pid"
else
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after a click on Yes"
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all browser mouse checks passed"
