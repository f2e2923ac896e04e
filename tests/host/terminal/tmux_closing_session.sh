#!/bin/sh
# The closing picture on a real terminal: started from an interactive shell in an 80x25 tmux
# pane, the editor quits and leaves its picture on the terminal's own screen, in colour, the
# shell's prompt right below it and the picture kept in the scrollback; a SIGTERM leaves none.
# Usage: tmux_closing_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../../support/tmux_helpers.sh"
skip_unless_ready

thanks='Thank you for drawing with Kolbrix.'
prompt='kolbrix-test$ '
prompt_shown='kolbrix-test$'  # capture-pane drops trailing blanks
history() { tmux_ capture-pane -t "$session" -p -S - 2>/dev/null; }
# The first 1-based line of the text given (fixed) in standard input; empty when none.
line_of() { grep -nF -- "$1" | head -n 1 | cut -d: -f1; }

# An interactive shell with a prompt of its own, the editor typed at it as a person would.
start_from_shell() {
  tmux_ new-session -d -s "$session" -x 80 -y 25 "cd '$work' && exec env PS1='$prompt' ENV= sh -i" ||
    fail "tmux did not start"
  wait_for "$prompt_shown" "the shell's prompt"
  tmux_ send-keys -t "$session" -l "COLORTERM=truecolor '$program' --terminal /Q; echo \"exit=\$?\""
  tmux_ send-keys -t "$session" Enter
  wait_for "Page:1" "the editor's status line"
}

start_from_shell
text 'art'
key M-x
wait_row 24 "Quit?" "ALT-X"
key y
wait_for "exit=0" "the editor quit"
wait_for "exit=0
$prompt_shown" "the prompt after the editor"
screen=$(pane)
picture=$(printf '%s\n' "$screen" | line_of "$thanks")
[ -n "$picture" ] || fail "the closing picture is not on the terminal's screen"
printf '%s\n' "$screen" | grep -qF "Page:" && fail "the editing screen was left on the terminal"
# The picture's last row is its bottom frame; the shell goes on right below it.
bottom=$(printf '%s\n' "$screen" | line_of '└')
exit_line=$(printf '%s\n' "$screen" | line_of "exit=0")
[ -n "$bottom" ] && [ "$bottom" -gt "$picture" ] || fail "no bottom frame below the picture's text"
[ "$exit_line" = $((bottom + 1)) ] ||
  fail "the shell does not go on right below the picture (frame on $bottom, exit on $exit_line)"
line $((exit_line + 1)) | grep -qF "$prompt_shown" || fail "the prompt is not below the picture"
echo "ok: the picture stands on the terminal above the prompt"

# In the picture's own colours, written as 24-bit colour: its name in bright cyan.
tmux_ capture-pane -t "$session" -p -e | sed -n "${picture}p" | grep -qF "38;2;85;255;255mKolbrix" ||
  fail "the picture's colours: $(tmux_ capture-pane -t "$session" -p -e | sed -n "${picture}p" | cat -v)"
echo "ok: in its colours"

# More output scrolls it off the screen, into the scrollback.
tmux_ send-keys -t "$session" -l "seq 1 40"
tmux_ send-keys -t "$session" Enter
wait_row 24 "40" "seq's output"
pane | grep -qF "$thanks" && fail "the picture is still on the screen after 40 more lines"
kept=$(history | line_of "$thanks")
typed=$(history | line_of "${prompt}seq 1 40")
[ -n "$kept" ] && [ -n "$typed" ] && [ "$kept" -lt "$typed" ] ||
  fail "the picture is not in the scrollback above what followed it"
echo "ok: kept in the scrollback"

# Ended by a signal, the editor leaves no picture: the terminal may be gone.
tmux_ kill-session -t "$session"
session=term
start_from_shell
kill -TERM "$(editor_pid)"
wait_for "exit=143" "the editor ended on SIGTERM"
history | grep -qF "$thanks" && fail "a SIGTERM left the closing picture"
echo "ok: no picture after SIGTERM"
echo "PASS"
