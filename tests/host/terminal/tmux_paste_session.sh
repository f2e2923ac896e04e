#!/bin/sh
# Pasting into the editor in tmux, as a person does: tmux's paste-buffer -p brackets the text as
# a terminal does. A paste with an Esc in it is typed as text, and 100 KB arrive whole and in
# order in a couple of seconds. Usage: tmux_paste_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../../support/tmux_helpers.sh"
skip_unless_ready
open_editor

paste() {  # file
  tmux_ load-buffer "$1" || fail "tmux load-buffer"
  tmux_ paste-buffer -p -d -t "$session" || fail "tmux paste-buffer"
}

# Esc, then x: Alt-X would ask to quit; pasted, both are text (the Esc a stand-in).
printf 'ab\033xcd' > "$work/small.txt"
paste "$work/small.txt"
wait_row 1 "ab?xcd" "a paste with an Esc in it"
wait_for "1 pasted character has no code page 437 form" "the stand-in counted"
pane | grep -q "Quit?" && fail "the pasted Esc x ran a command"
key Home
wait_row 25 "<01, 01>" "the key after the message is handled"

# 1300 lines of 78 characters: each starts and ends with its number, the letters between
# shift with it. Rows 1..400 take the first 400; the page grows below row 400 for the rest, and
# the paste's last character, a '!', starts row 1301.
awk 'BEGIN {
  letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
  for (n = 1; n <= 1300; n++) {
    fill = ""
    for (i = 0; i < 68; i++) fill = fill substr(letters, (n + i) % 26 + 1, 1)
    printf "L%04d%sE%04d\r", n, fill, n
  }
  printf "!"
}' > "$work/big.txt"
expected() { awk -v n="$1" 'NR == n' RS='\r' "$work/big.txt"; }
size=$(wc -c < "$work/big.txt")
[ "$size" -ge 100000 ] || fail "the paste is only $size bytes"

key C-Home
wait_row 25 "<01, 01>" "back to the top"
start=$(date +%s%N)
paste "$work/big.txt"
poll=0.02 wait_row 25 "<02, 1301>" "the whole paste typed"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "100 KB paste ($size bytes) typed in $elapsed_ms ms"
[ "$elapsed_ms" -le 2000 ] || fail "the paste took $elapsed_ms ms"

# The view follows the cursor: page row 1301 comes to rest on screen row 23, as the Down
# movement leaves it.
wait_row 23 "!" "row 1301 in view"
[ "$(line 23)" = "!" ] || fail "row 1301: '$(line 23)'"
for row in 1 10 22; do
  [ "$(line $row)" = "$(expected $((row + 1278)))" ] || fail "row $((row + 1278)): '$(line $row)'"
done
key C-Home
wait_row 25 "<01, 01>" "back to the top"
for row in 1 2 12 23; do
  [ "$(line $row)" = "$(expected $row)" ] || fail "row $row: '$(line $row)'"
done
echo "ok"
