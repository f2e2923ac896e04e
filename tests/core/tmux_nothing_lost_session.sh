#!/bin/sh
# Pages must survive what a person does not plan: a second editor started in the same folder,
# kill -9, a crash, the folder deleted under the editor.
# Usage: tmux_nothing_lost_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/tmux_common.sh"

# The first cells of row 1 of an ADF file (after the version, palette and font).
first_row() { dd if="$1" bs=1 skip=4289 count="$2" 2>/dev/null | tr -d '\007'; }
# Waits up to ten seconds for a file.
wait_file() {
  for _ in $(seq 1 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  fail "$1 never came ($2)"
}
ended() { tmux_ kill-session -t k 2>/dev/null; }

# A second editor in the folder refuses, and the first one's pages are untouched.
start
text "mine"
key M-n
wait_for "Switch To" "no page prompt"
key 2 Enter
wait_for "Page:2" "not on page 2"
session=b
# What the terminal still had for the program when it ended is read back raw afterwards: the
# answer to a question the program asked must not be left for the shell.
tmux_ new-session -d -s b -x 80 -y 25 "cd '$work' && '$program' --terminal /Q; echo KOLBRIX-EXIT:\$?; stty -icanon -echo min 0 time 5; od -An -c; echo LEFT-END; sleep 60"
wait_for "KOLBRIX-EXIT:1" "the second editor did not refuse"
pane | grep -q "already running in this folder" || fail "the refusal does not say why"
wait_for "LEFT-END" "the input left was not read"
[ "$(pane | sed -n '/KOLBRIX-EXIT:1/,/LEFT-END/p' | sed '1d;$d' | tr -d ' \n')" = "" ] ||
  fail "the refused editor left input for the shell: $(pane | sed -n '/KOLBRIX-EXIT:1/,/LEFT-END/p')"
tmux_ kill-session -t b
session=k
key M-n
wait_for "Switch To" "no page prompt"
key 1 Enter
wait_row 1 "mine" "page 1 after the second editor"
pane | grep -q "Error Type" && fail "the first editor ended with an error"
key M-x y
wait_for "KOLBRIX-EXIT:0" "the first editor did not quit"
ended
[ -e "$work/KOLBRIX.LCK" ] && fail "the lock outlived a quit"

# kill -9: the autosave has the page; the next start makes the page files left into recovery
# files and says so.
start
text "kept"
sleep 7  # the autosave writes a change five to six seconds after it
wait_file "$work/KOLBRIX-RECOVER-1.ADF" "autosave"
[ "$(first_row "$work/KOLBRIX-RECOVER-1.ADF" 8)" = "kept" ] || fail "autosave content"
key M-n
wait_for "Switch To" "no page prompt"
key 3 Enter
wait_for "Page:3" "not on page 3"
pid=$(cat "$work/pid")
kill -9 "$pid"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
ended
[ -e "$work/KOLBRIX.LCK" ] || fail "no lock left by the killed editor"
open_editor "sh -c 'echo \$\$ > \"$work/pid\"; exec \"$program\" --terminal /Q'" "Recovery files"
wait_for "Recovery files in this folder, newest first: 2" "the start does not list what it recovered"
pane | grep -q "KOLBRIX-RECOVER-1.ADF" || fail "the autosave is not listed"
pane | grep -q "KOLBRIX-RECOVER-1-2.ADF (page file)" || fail "the page file's copy is not listed"
[ "$(first_row "$work/KOLBRIX-RECOVER-1-2.ADF" 8)" = "kept" ] || fail "page file not recovered"
key Enter
wait_for "is in page 1." "the chosen file was not loaded"
key Escape
wait_row 1 "kept" "the recovered page is not in page 1"
key M-x
wait_for "Quit" "no quit question"
key y
wait_for "KOLBRIX-EXIT:0" "no quit after the recovery"
ended
[ "$(first_row "$work/KOLBRIX-RECOVER-1.ADF" 8)" = "kept" ] || fail "a quit took an earlier run's file"
rm -f "$work"/KOLBRIX-RECOVER-*

# A crash: the handler writes what the autosave last encoded, then the process dies of it.
start
text "crash"
key M-n
wait_for "Switch To" "no page prompt"
key 2 Enter
wait_for "Page:2" "not on page 2"
wait_file "$work/KOLBRIX-RECOVER-1.ADF" "page 1 left"
rm "$work/KOLBRIX-RECOVER-1.ADF"
kill -SEGV "$(cat "$work/pid")"
wait_for "KOLBRIX-EXIT:139" "SIGSEGV did not end the editor by the signal"
ended
[ "$(first_row "$work/KOLBRIX-RECOVER-1.ADF" 10)" = "crash" ] || fail "the crash wrote no recovery file"
rm -rf "$work"/KOLBRIX*

# The folder is deleted under the editor, then SIGTERM: the page goes to the state folder and
# the message names it.
mkdir "$work/sub"
open_editor "cd sub && sh -c 'echo \$\$ > \"$work/pid\"; exec env XDG_STATE_HOME=\"$work/state\" \"$program\" --terminal /Q'"
text "away"
wait_row 1 "away" "typing in the folder to be deleted"
rm -rf "$work/sub"
kill -TERM "$(cat "$work/pid")"
wait_for "KOLBRIX-EXIT:143" "SIGTERM"
tmux_ capture-pane -t k -p -J | grep -q "the pages were saved in $work/state/kolbrix:" || fail "the message does not name the state folder"
pane | grep -q "were kept" && fail "the message claims page files were kept"
[ "$(first_row "$work/state/kolbrix/KOLBRIX-RECOVER-1.ADF" 8)" = "away" ] || fail "not in the state folder"
echo "PASS"
exit 0
