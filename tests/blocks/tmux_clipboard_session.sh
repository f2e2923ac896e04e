#!/bin/sh
# A block to the system clipboard in a terminal that takes OSC 52 (tmux with set-clipboard on):
# Copy puts it there as text, A as ANSI with its colours. The mouse marks by press, drag and
# release, the status line saying the block's size meanwhile; the terminal's paste still types.
# Usage: tmux_clipboard_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
# SGR mouse reports: press (M), motion with the left button held (32), release (m).
mouse() { tmux_ send-keys -t "$session" -l "$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4")"; }

open_editor
tmux_ set-option -g set-clipboard on
text "Hi there"
key Down Home
text "a"
key C-Home M-b Right Down Enter c Escape
sleep 0.3
[ "$(tmux_ show-buffer 2>/dev/null)" = "$(printf 'Hi\na')" ] ||
  fail "Copy left '$(tmux_ show-buffer 2>/dev/null)' on the clipboard, not the block's text"
echo "ok: Copy put the text on the clipboard"

# Press on the H, drag to the e of "there" one row down, the status line following. (The
# cursor takes the cell up and left of the pointer's, as the mouse driver's cells start at 0.)
mouse 0 2 2 M
sleep 0.2
mouse 32 6 3 M
wait_row 25 "Block 5x2" "the size while the button is held"
mouse 0 6 3 m
wait_for "Commands:" "the block menu after the release"
key a
sleep 0.3
buffer=$(tmux_ show-buffer 2>/dev/null)
case $buffer in
  *"Hi th"*) ;;
  *) fail "A left '$buffer' on the clipboard" ;;
esac
printf '%s' "$buffer" | grep -q "$(printf '\033')\[" || fail "A put no colours on the clipboard"
echo "ok: A put ANSI on the clipboard"

# The terminal's own paste still types at the cursor.
tmux_ set-buffer "pasted"
key C-End
tmux_ paste-buffer -t "$session"
wait_for "pasted" "the terminal's paste"
echo "PASS"
