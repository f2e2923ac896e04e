#!/bin/sh
# The editor on a real terminal: tmux runs it in an 80x25 pane; keys go in with send-keys and
# the pane is read back with capture-pane. Usage: tmux_end_to_end.sh path/to/kolbrix
set -u
bin=$1
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi
[ -x "$bin" ] || { echo "FAIL: no program at $bin"; exit 1; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

. "$(dirname "$0")/../../support/tmux_helpers.sh"
# Sent as they stand, in one go.
keys() { tmux_ send-keys -t "$session" "$@"; }
send_text() { tmux_ send-keys -t "$session" -l "$1"; }

# The pane runs the editor, then tells how it ended and whether the tty is as it was.
start() {
  session=$1
  mkdir -p "$work/$session"
  cat > "$work/$session/run.sh" <<SCRIPT
cd "$work/$session"
stty -g > before.stty
COLORTERM=truecolor "$bin" --terminal /Q
echo "exit=\$?"
stty -g > after.stty
if cmp -s before.stty after.stty; then echo "tty restored"; else echo "tty NOT restored"; fi
exec sleep 600
SCRIPT
  tmux_ new-session -d -s "$session" -x 80 -y 25 "sh $work/$session/run.sh" || fail "tmux did not start"
  wait_row 25 "<01, 01>" "the first frame with the status line"
}

start k
line 25 | grep -qF "Ovr" || fail "overwrite mode is not shown at the start"
line 25 | grep -qF "$(printf '\342\226\223\342\226\222\342\226\221')" ||
  fail "the shade blocks of the status line are not drawn as Unicode"

# Typing, moving, overwriting.
send_text 'abc'
wait_row 25 "<04, 01>" "three characters typed"
[ "$(line 1 | cut -c1-3)" = "abc" ] || fail "typed cells: '$(line 1)'"
keys Left Left
wait_row 25 "<02, 01>" "two steps left"
send_text 'X'
wait_row 25 "<03, 01>" "X typed"
[ "$(line 1 | cut -c1-3)" = "aXc" ] || fail "overwrite: '$(line 1)'"

# Insert toggles the insert state, and the status line follows it.
keys IC
wait_row 25 "Ins" "Insert pressed"
send_text 'Y'
wait_row 25 "<04, 01>" "Y inserted"
[ "$(line 1 | cut -c1-4)" = "aXYc" ] || fail "insert: '$(line 1)'"
keys IC
wait_row 25 "Ovr" "Insert pressed again"
keys Down
wait_row 25 "<04, 02>" "one row down"

# Colours in 24-bit from the DAC: the indicator is colour 9 (DAC 21,21,63).
tmux_ capture-pane -p -e -t "$session" | sed -n 25p | grep -qF "38;2;85;85;255mOvr" ||
  fail "the indicator's colour: $(tmux_ capture-pane -p -e -t "$session" | sed -n 25p | cat -v)"

# The mouse moves the cursor: cell (10,5) is 72,32 in driver units, the editor's column 9, row 4.
send_text "$(printf '\033[<35;10;5M')"
wait_row 25 "<09, 04>" "the mouse moved"

# Too small a terminal gets a message, and the picture comes back when it grows again.
tmux_ resize-window -t "$session" -x 60 -y 20
wait_for "Kolbrix needs a terminal" "the pane shrank to 60x20"
pane | grep -qF "Page:" && fail "the picture is drawn into a pane too small for it"
tmux_ resize-window -t "$session" -x 80 -y 25
wait_row 25 "<09, 04>" "the pane grew back"
[ "$(line 1 | cut -c1-4)" = "aXYc" ] || fail "redraw after growing: '$(line 1)'"

# ALT-X asks, Enter answers yes; the shell's screen comes back with the tty as it was.
keys M-x
wait_row 24 "Quit?" "ALT-X"
keys Enter
wait_for "exit=0" "the editor quit"
wait_for "tty restored" "the tty settings after the end"
pane | grep -qF "Page:" && fail "the alternate screen was not left"

# SIGTERM: the editor ends (its drawings saved by the program) and still gives the tty back.
start term
pid=$(editor_pid)
[ -n "$pid" ] || fail "cannot find the editor's process"
kill -TERM "$pid"
wait_for "exit=" "the editor ended on SIGTERM"
pane | grep -qF "exit=0" && fail "a SIGTERM ended the editor as if it had quit normally"
wait_for "tty restored" "the tty settings after SIGTERM"

# A crash or an interrupt from outside still gives the tty back, and ends the default way.
for signal in SEGV INT; do
  start "crash$signal"
  pid=$(editor_pid)
  [ -n "$pid" ] || fail "cannot find the editor's process"
  kill -"$signal" "$pid"
  wait_for "exit=" "the editor ended on SIG$signal"
  code=$(pane | sed -n 's/^exit=//p')
  [ "$code" -gt 128 ] || fail "SIG$signal gave exit code $code"
  wait_for "tty restored" "the tty settings after SIG$signal"
  pane | grep -qF "Page:" && fail "the alternate screen was not left after SIG$signal"
done

echo "PASS"
