#!/bin/sh
# A person at a terminal: draws at the top and the bottom of the page, opens the shell with
# ALT-J, runs a command, types exit, and finds the picture back; then quits with ALT-X.
# Usage: tmux_shell_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/tmux_common.sh"
start

text "top"
key C-End
text "bottom"
key C-Home
[ "$(line 1 | cut -c1-3)" = "top" ] || fail "nothing drawn"

key M-j
wait_for "Type 'EXIT' to Return to Kolbrix" || fail "the shell starts without saying how to come back"
[ -f "$work/KOLBRIX.SWP" ] || fail "no copy of the page while the shell runs"
[ "$(stat -c %s "$work/KOLBRIX.SWP")" = 64160 ] || fail "the copy of the page is not 401 rows"
tmux_ send-keys -t k -l 'echo "in the shell: $((6*7))"; pwd'
tmux_ send-keys -t k Enter
wait_for "in the shell: 42" || fail "the shell did not run the command"
pane | grep -qx "$work" || pane | grep -q "$(basename "$work")" || fail "the shell is not in the editor's directory"
tmux_ send-keys -t k -l 'exit'
tmux_ send-keys -t k Enter

wait_for "Page:1" || fail "no editor after exit"
sleep 0.3
[ "$(line 1 | cut -c1-3)" = "top" ] || fail "row 1 is not back"
[ -f "$work/KOLBRIX.SWP" ] && fail "KOLBRIX.SWP is left behind"
key C-End
sleep 0.3
[ "$(line 23 | cut -c1-6)" = "bottom" ] || fail "row 400 is not back"
case "$(line 25)" in "<01, 400>"*) ;; *) fail "the cursor is not on row 400" ;; esac

key M-x
wait_for "want to Quit?" || fail "no quit question"
key y
wait_for "KOLBRIX-EXIT:0" || fail "quit did not end with code 0"
for k in 1 2 3 4 5 6 7 8 9; do
  [ -e "$work/KOLBRIX.PG$k" ] && fail "page file $k left behind"
done
echo "PASS"
exit 0
