#!/bin/sh
# The terminal's title while Scroll Lock (F12) turns the arrows to the side pane of the
# 132-column layouts: tmux's pane title is "Kolbrix - Scroll Lock" then, and the title the
# terminal had otherwise, also while the shell runs and after the end.
# Usage: tmux_title_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../../support/tmux_helpers.sh"
skip_unless_ready

before='the shell title'
title() { tmux_ display-message -p -t "$session" '#{pane_title}'; }
wait_title() {  # title, what
  i=0
  while [ $i -lt 200 ]; do
    [ "$(title)" = "$1" ] && return 0
    sleep "$poll"
    i=$((i + 1))
  done
  fail "the title is '$(title)', not '$1' ($2)"
}

cd "$work" || exit 1
tmux_ new-session -d -s "$session" -x 132 -y 43 \
  "printf '\033]2;%s\033\\\\' '$before'; env -u COMSPEC SHELL=/bin/sh '$program' --terminal /Q; echo \"exit=\$?\"; sleep 60" ||
  fail "tmux did not start"
wait_for "Page:1" "the editor's status line"
wait_title "$before" "at the start"

key F12
sleep 0.5
[ "$(title)" = "$before" ] || fail "Scroll Lock in 80x25 changed the title to '$(title)'"
key M-m M-m
wait_for "Page:1" "132x25"
wait_title "Kolbrix - Scroll Lock" "132x25 with Scroll Lock on"
key F12
wait_title "$before" "Scroll Lock off"
key F12
wait_title "Kolbrix - Scroll Lock" "Scroll Lock on again"
key M-m M-m
wait_title "$before" "the layouts came round to 80x25"
key M-m M-m
wait_title "Kolbrix - Scroll Lock" "132x25 again"
echo "ok: the title follows Scroll Lock in the 132-column layouts"

# The shell gets the terminal with its own title; the editor's comes back with the editor.
key M-j
wait_for "EXIT" "the shell's line"
wait_title "$before" "while the shell runs"
text 'exit'
key Enter
wait_title "Kolbrix - Scroll Lock" "back from the shell"
echo "ok: the shell runs under the terminal's own title"

key M-x
wait_for "Quit?" "ALT-X"
key y
wait_for "exit=0" "the editor quit"
wait_title "$before" "after the end"
echo "PASS"
