#!/bin/sh
# A folder named with a terminal's escape sequence in it (an OSC that sets the window title):
# the editor's message on the way out names the folder, and must not hand the sequence to the
# terminal.
# Usage: tmux_names_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/tmux_common.sh"

mkdir "$work/$(printf 'osc\033]2;PWNED\007dir')" || fail "cannot make the folder"
tmux_ has-session -t keep 2>/dev/null || tmux_ new-session -d -s keep "sleep 600"
tmux_ new-session -d -s k -x 80 -y 25 \
  "cd \"$work\"/osc*dir && sh -c 'echo \$\$ > \"$work/pid\"; exec \"$program\" --terminal /Q'; \
   echo KOLBRIX-EXIT:\$?; sleep 60"
tmux_ pipe-pane -t k -o "cat >> '$work/tty'"
wait_for "Page:1" "the editor did not start"
text "x"
wait_row 1 "x" "the typed letter"
kill -TERM "$(cat "$work/pid")"
wait_for "the pages were saved in" "no message on the way out"
sleep 0.3
grep -q 'osc\\x1B]2;PWNED\\x07dir' "$work/tty" || fail "the folder is not named, escaped"
grep -q "$(printf '\033]2;PWNED')" "$work/tty" && fail "the escape sequence reached the terminal"
[ "$(tmux_ display-message -p -t k '#{pane_title}')" = PWNED ] && fail "the pane was renamed"
echo "PASS"
exit 0
