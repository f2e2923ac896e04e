#!/bin/sh
# A person at a terminal: draws two rows, marks them with the keyboard, copies the block,
# flips it, places it, fills the first block and takes the fill back and forth with the undo and
# redo keys, and reads the screen back from tmux.
# Usage: tmux_block_session.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
cells() { line "$1" | cut -c"$2"; }

open_editor

# Draw: "abc" on row 1, "def" on row 2, then back to the first cell.
text abc
key Enter
text def
key Home Up

# Mark the 3 x 2 block with the keyboard.
key M-b Right Right Down Enter
case "$(line 24)" in *"Block Commands:"*) ;; *) fail "no block menu" ;; esac

# Copy, carry it ten columns right and three rows down, flip it across, place it.
key c
case "$(line 24)" in *"Copying Commands:"*) ;; *) fail "no copy prompt" ;; esac
key Right Right Right Right Right Right Right Right Right Right Down Down Down
sleep 0.2
[ "$(cells 4 11-13)" = "abc" ] || fail "the floating block is not drawn where it was carried"
key x Enter
sleep 0.3

[ "$(cells 1 1-3)" = "abc" ] || fail "row 1 changed"
[ "$(cells 2 1-3)" = "def" ] || fail "row 2 changed"
[ "$(cells 4 1-13)" = "          cba" ] || fail "row 4 does not hold the flipped first row"
[ "$(cells 5 1-13)" = "          fed" ] || fail "row 5 does not hold the flipped second row"
case "$(line 25)" in "<11, 04>"*) ;; *) fail "the cursor is not on the placed block" ;; esac
case "$(line 24)" in *Commands*) fail "a block prompt is still on screen" ;; esac

# Fill the first block, then undo and redo with both pairs of keys.
key C-Home M-b Right Right Down Enter f
text '#'
sleep 0.3
[ "$(cells 1 1-3)$(cells 2 1-3)" = "######" ] || fail "the block is not filled"
for step in "M-u abcdef" "C-y ######" "C-z abcdef" "M-y ######" "M-u abcdef"; do
  key "${step% *}"
  sleep 0.3
  [ "$(cells 1 1-3)$(cells 2 1-3)" = "${step#* }" ] || fail "after ${step% *} the block is not ${step#* }"
done
[ "$(cells 4 11-13)$(cells 5 11-13)" = "cbafed" ] || fail "undo took back more than the fill"
echo "PASS"
exit 0
