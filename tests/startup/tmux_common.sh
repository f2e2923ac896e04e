# Shared by the tmux sessions: a private tmux server, a fresh directory, and helpers that read
# the pane. Source it with $program set; exits 77 (skipped) without tmux or the program.
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
[ -x "$program" ] || { echo "no program at $program: skipped"; exit 77; }
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

socket="kolbrix-startup-$$"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pane() { tmux_ capture-pane -t k -p 2>/dev/null; }
line() { pane | sed -n "${1}p"; }
# One key at a time: the editing loop takes only the first of the keys that arrive together.
key() {
  for k in "$@"; do
    tmux_ send-keys -t k "$k"
    sleep 0.15
  done
}
text() {
  for c in $(printf '%s' "$1" | sed 's/./& /g'); do
    tmux_ send-keys -t k -l "$c"
    sleep 0.1
  done
}
fail() {
  echo "FAIL: $1"
  echo "--- pane ---"
  pane
  echo "--- files ---"
  ls -la "$work"
  exit 1
}
# Waits up to ten seconds for the pane to show the text.
wait_for() {
  for _ in $(seq 1 100); do
    case "$(pane)" in *"$1"*) return 0 ;; esac
    sleep 0.1
  done
  return 1
}
# Starts the editor in an 80x25 pane; the shell around it reports the exit code and keeps the
# pane open, and the editor's own process id goes to $work/pid.
start() {
  cd "$work" || exit 1
  # A session that outlives the editor's keeps the server up between runs.
  tmux_ has-session -t keep 2>/dev/null || tmux_ new-session -d -s keep "sleep 600"
  tmux_ new-session -d -s k -x 80 -y 25 \
    "sh -c 'echo \$\$ > \"$work/pid\"; exec env -u COMSPEC SHELL=/bin/sh \"$program\" --terminal /Q'; echo \"KOLBRIX-EXIT:\$?\"; sleep 60"
  if ! wait_for "Page:1"; then
    case "$(pane)" in
      *KOLBRIX-EXIT:*host*|*host*KOLBRIX-EXIT:*) echo "no terminal host in this build: skipped"; exit 77 ;;
    esac
    fail "no status line after 10 seconds"
  fi
}
