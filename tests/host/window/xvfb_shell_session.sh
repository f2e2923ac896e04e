#!/bin/sh
# The shell command from the window: the editor is started from a terminal (a tmux pane), Alt-J
# runs the command interpreter in that terminal while the window says so, and exit there brings
# the editor back. Usage (inside an X server): xvfb_shell_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(dirname "$0")
cd "$1" || exit 1
work=$(pwd)
shift

tmux="tmux -L kolbrix-window-$$ -f /dev/null"
command=""
for word in "$@" /Q; do command="$command '$word'"; done
$tmux new-session -d -s k -x 80 -y 25 -e SHELL=/bin/sh -e SDL_AUDIODRIVER=dummy \
  "$command; echo \$? > exit_code.txt"
give_up() {
  echo "FAIL: $*"
  $tmux capture-pane -t k -p
  $tmux kill-server 2>/dev/null
  exit 1
}
. "$here/xvfb_lib.sh"

find_window
wait_for_editor

xdotool key alt+j
wait_for_cell 0 3 "$grey" "$glyph_S" || give_up "the window did not say where the shell runs"
echo "ok: the window says the shell runs in the terminal"
# What is typed in the terminal waits there until the shell reads it.
$tmux send-keys -t k -l 'pwd > from_the_shell.txt; exit'
$tmux send-keys -t k Enter

wait_for_editor
echo "ok: the editor is back in the window"
if [ "$(cat from_the_shell.txt 2>/dev/null)" = "$work" ]; then
  echo "ok: the shell ran in the editor's directory"
else
  fail "the shell did not run in $work"
fi

xdotool key --delay 150 alt+x
sleep 0.3
xdotool type --delay 150 y
for _ in $(seq 50); do
  [ -s exit_code.txt ] && break
  sleep 0.1
done
[ "$(cat exit_code.txt 2>/dev/null)" = 0 ] || fail "the editor did not quit with 0"
$tmux kill-server 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
echo "all shell checks passed"
