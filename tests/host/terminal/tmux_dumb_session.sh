#!/bin/sh
# A terminal that says it knows no escape sequences (TERM=dumb): the editor refuses with the
# reason and writes nothing of its full screen to it.
# Usage: tmux_dumb_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../../support/tmux_helpers.sh"
skip_unless_ready

tmux_ new-session -d -s "$session" -x 80 -y 25 \
  "cd '$work' && env TERM=dumb '$program' --terminal /Q 2> err; echo \"KOLBRIX-EXIT:\$?\"; sleep 60"
wait_for "KOLBRIX-EXIT:" "the editor did not end"
wait_for "KOLBRIX-EXIT:1" "the exit code is not 1"
grep -q "TERM=dumb" "$work/err" || fail "the reason is not said: $(cat "$work/err")"
[ "$(pane | grep -v '^$')" = "KOLBRIX-EXIT:1" ] || fail "wrote to the dumb terminal"
ls "$work" | grep -q KOLBRIX && fail "made files before refusing"
echo "PASS"
