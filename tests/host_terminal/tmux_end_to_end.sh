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

work=$(mktemp -d)
sock="kolbrix-e2e-$$"
T() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { T kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT INT TERM

session=k
fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  T capture-pane -p -t "$session" 2>/dev/null
  exit 1
}
screen() { T capture-pane -p -t "$session"; }
row() { screen | sed -n "${1}p"; }
# Waits (up to 10 s) until row $1 of the pane contains $2; $3 says what for.
wait_row() {
  i=0
  while [ $i -lt 200 ]; do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "row $1 never showed '$2' ($3); it shows '$(row "$1")'"
}
wait_screen() {
  i=0
  while [ $i -lt 200 ]; do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
    i=$((i + 1))
  done
  fail "the pane never showed '$1' ($2)"
}
keys() { T send-keys -t "$session" "$@"; }
text() { T send-keys -t "$session" -l "$1"; }
# The pid of the editor: the child of the pane's shell.
editor_pid() {
  shell=$(T display-message -p -t "$session" '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    set -- $(cat "$stat" 2>/dev/null)
    [ "${4:-}" = "$shell" ] && [ "${2:-}" = "(kolbrix)" ] && { echo "$1"; return; }
  done
}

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
  T new-session -d -s "$session" -x 80 -y 25 "sh $work/$session/run.sh" || fail "tmux did not start"
  wait_row 25 "<01, 01>" "the first frame with the status line"
}

start k
row 25 | grep -qF "Ovr" || fail "overwrite mode is not shown at the start"
row 25 | grep -qF "$(printf '\342\226\223\342\226\222\342\226\221')" ||
  fail "the shade blocks of the status line are not drawn as Unicode"

# Typing, moving, overwriting.
text 'abc'
wait_row 25 "<04, 01>" "three characters typed"
[ "$(row 1 | cut -c1-3)" = "abc" ] || fail "typed cells: '$(row 1)'"
keys Left Left
wait_row 25 "<02, 01>" "two steps left"
text 'X'
wait_row 25 "<03, 01>" "X typed"
[ "$(row 1 | cut -c1-3)" = "aXc" ] || fail "overwrite: '$(row 1)'"

# Insert toggles the insert state, and the status line follows it.
keys IC
wait_row 25 "Ins" "Insert pressed"
text 'Y'
wait_row 25 "<04, 01>" "Y inserted"
[ "$(row 1 | cut -c1-4)" = "aXYc" ] || fail "insert: '$(row 1)'"
keys IC
wait_row 25 "Ovr" "Insert pressed again"
keys Down
wait_row 25 "<04, 02>" "one row down"

# Colours in 24-bit from the DAC: the indicator is colour 9 (DAC 21,21,63).
T capture-pane -p -e -t "$session" | sed -n 25p | grep -qF "38;2;85;85;255mOvr" ||
  fail "the indicator's colour: $(T capture-pane -p -e -t "$session" | sed -n 25p | cat -v)"

# The mouse moves the cursor: cell (10,5) is 72,32 in driver units, the editor's column 9, row 4.
text "$(printf '\033[<35;10;5M')"
wait_row 25 "<09, 04>" "the mouse moved"

# Too small a terminal gets a message, and the picture comes back when it grows again.
T resize-window -t "$session" -x 60 -y 20
wait_screen "Kolbrix needs a terminal" "the pane shrank to 60x20"
screen | grep -qF "Page:" && fail "the picture is drawn into a pane too small for it"
T resize-window -t "$session" -x 80 -y 25
wait_row 25 "<09, 04>" "the pane grew back"
[ "$(row 1 | cut -c1-4)" = "aXYc" ] || fail "redraw after growing: '$(row 1)'"

# ALT-X asks, Enter answers yes; the shell's screen comes back with the tty as it was.
keys M-x
wait_row 24 "Quit?" "ALT-X"
keys Enter
wait_screen "exit=0" "the editor quit"
wait_screen "tty restored" "the tty settings after the end"
screen | grep -qF "Page:" && fail "the alternate screen was not left"

# SIGTERM: the editor ends (its drawings saved by the program) and still gives the tty back.
start term
pid=$(editor_pid)
[ -n "$pid" ] || fail "cannot find the editor's process"
kill -TERM "$pid"
wait_screen "exit=" "the editor ended on SIGTERM"
screen | grep -qF "exit=0" && fail "a SIGTERM ended the editor as if it had quit normally"
wait_screen "tty restored" "the tty settings after SIGTERM"

# A crash or an interrupt from outside still gives the tty back, and ends the default way.
for signal in SEGV INT; do
  start "crash$signal"
  pid=$(editor_pid)
  [ -n "$pid" ] || fail "cannot find the editor's process"
  kill -"$signal" "$pid"
  wait_screen "exit=" "the editor ended on SIG$signal"
  code=$(screen | sed -n 's/^exit=//p')
  [ "$code" -gt 128 ] || fail "SIG$signal gave exit code $code"
  wait_screen "tty restored" "the tty settings after SIG$signal"
  screen | grep -qF "Page:" && fail "the alternate screen was not left after SIG$signal"
done

echo "PASS"
