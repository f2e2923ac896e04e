# Shared by the scripts that run the program in tmux (sourced): a private tmux server, a fresh
# directory in $work, both gone at the end, and helpers that type into the pane and read it
# back. The pane is the tmux session named in $session (k unless the script sets another).

socket="kolbrix-$(basename "$0" .sh)-$$"
session=${session:-k}
# The time between two looks at the pane while waiting; 200 looks at the most.
poll=${poll:-0.05}
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  socket_path=$(tmux_ display-message -p '#{socket_path}' 2>/dev/null)
  tmux_ kill-server >/dev/null 2>&1
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# For the tests: skipped (77) without tmux or the program at $program, which is made absolute.
skip_unless_ready() {
  command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
  [ -x "$program" ] || { echo "no program at $program: skipped"; exit 77; }
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
}

pane() { tmux_ capture-pane -t "$session" -p 2>/dev/null; }
line() { pane | sed -n "${1}p"; }
# One key at a time, a little apart, as a person presses them.
key() {
  for k in "$@"; do
    tmux_ send-keys -t "$session" "$k"
    sleep 0.15
  done
}
# Typed one character at a time, as a person types.
text() {
  printf '%s\n' "$1" | fold -w1 | while IFS= read -r c; do
    tmux_ send-keys -t "$session" -l "$c"
    sleep 0.1
  done
}
fail() {
  echo "FAIL: $*"
  echo "--- pane ---"
  pane
  echo "--- files ---"
  ls -la "$work"
  exit 1
}

# Waits up to 200 looks for the pane to show the text; false then, or with a second argument
# (what was waited for) a failure.
wait_for() {
  i=0
  while [ $i -lt 200 ]; do
    case "$(pane)" in *"$1"*) return 0 ;; esac
    sleep "$poll"
    i=$((i + 1))
  done
  [ $# -ge 2 ] && fail "the pane never showed '$1' ($2)"
  return 1
}
# The same for one row (1-based) of the pane; a failure when it does not come.
wait_row() {  # row, text, what
  i=0
  while [ $i -lt 200 ]; do
    line "$1" | grep -qF -- "$2" && return 0
    sleep "$poll"
    i=$((i + 1))
  done
  fail "row $1 never showed '$2'${3:+ ($3)}; it shows '$(line "$1")'"
}

# The pid of the editor: the child of the pane's shell.
editor_pid() {
  shell=$(tmux_ display-message -p -t "$session" '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    set -- $(cat "$stat" 2>/dev/null)
    [ "${4:-}" = "$shell" ] && [ "${2:-}" = "(kolbrix)" ] && { echo "$1"; return; }
  done
}

# Starts the editor in an 80x25 pane, in $work, and waits for its status line. The argument is
# the command line (the program with /Q when none is given); the shell around it reports the
# exit code and keeps the pane open. A second argument is what the first screen shows in place
# of the status line (the start's list of recovery files). Skipped (77) when the program has no
# terminal host.
open_editor() {
  run=${1:-}
  up=${2:-Page:1}
  [ -n "$run" ] || run="'$program' --terminal /Q"
  cd "$work" || exit 1
  tmux_ new-session -d -s "$session" -x 80 -y 25 "$run; echo \"KOLBRIX-EXIT:\$?\"; sleep 60"
  i=0
  while [ $i -lt 200 ]; do
    screen=$(pane)
    case "$screen" in
      *"$up"*) return 0 ;;
      *KOLBRIX-EXIT:*)
        case "$screen" in
          *host*) echo "no terminal host in this build: skipped"; echo "$screen"; exit 77 ;;
          *) fail "the program ended at start" ;;
        esac ;;
    esac
    sleep "$poll"
    i=$((i + 1))
  done
  fail "no status line after 10 seconds"
}
