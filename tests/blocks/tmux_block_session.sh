#!/bin/sh
# A person at a terminal: draws two rows, marks them with the keyboard, copies the block,
# flips it, places it, and reads the screen back from tmux.
# Usage: tmux_block_session.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
[ -x "$program" ] || { echo "no program at $program: skipped"; exit 77; }

socket="kolbrix-blocks-$$"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
socket_path=
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pane() { tmux_ capture-pane -t k -p; }
line() { pane | sed -n "${1}p"; }
cells() { line "$1" | cut -c"$2"; }
# One key at a time: the editing loop takes only the first of the keys that arrive together.
key() {
  for k in "$@"; do
    tmux_ send-keys -t k "$k"
    sleep 0.15
  done
}
text() { tmux_ send-keys -t k -l "$1"; sleep 0.15; }
fail() {
  echo "FAIL: $1"
  echo "--- pane ---"
  pane
  exit 1
}

cd "$work" || exit 1
tmux_ new-session -d -s k -x 80 -y 25 \
  "'$program' --terminal /Q; echo \"KOLBRIX-EXIT:\$?\"; sleep 30"
socket_path=$(tmux_ display-message -p '#{socket_path}' 2>/dev/null)

# Wait for the status line ("Page:1") or for the program to end.
started=no
for _ in $(seq 1 100); do
  screen=$(pane)
  case "$screen" in
    *Page:1*) started=yes; break ;;
    *KOLBRIX-EXIT:*)
      case "$screen" in
        *host*) echo "no terminal host in this build: skipped"; echo "$screen"; exit 77 ;;
        *) fail "the program ended at start" ;;
      esac ;;
  esac
  sleep 0.1
done
[ "$started" = yes ] || fail "no status line after 10 seconds"

# Draw: "abc" on row 1, "def" on row 2, then back to the first cell.
for c in a b c; do text "$c"; done
key Enter
for c in d e f; do text "$c"; done
key Home Up

# Mark the 3 x 2 block with the keyboard.
key M-b Right Right Down Enter
case "$(line 24)" in *"Block Commands:"*) ;; *) fail "no block menu" ;; esac

# Copy, carry it ten columns right and three rows down, flip it across, place it.
key c
case "$(line 24)" in *"Copying Commands:"*) ;; *) fail "no copy prompt" ;; esac
key Right Right Right Right Right Right Right Right Right Right Down Down Down
sleep 0.2
[ "$(cells 4 11-13)" = "abc" ] || fail "the floating block is not drawn where it was carried"
key x Enter
sleep 0.3

[ "$(cells 1 1-3)" = "abc" ] || fail "row 1 changed"
[ "$(cells 2 1-3)" = "def" ] || fail "row 2 changed"
[ "$(cells 4 1-13)" = "          cba" ] || fail "row 4 does not hold the flipped first row"
[ "$(cells 5 1-13)" = "          fed" ] || fail "row 5 does not hold the flipped second row"
case "$(line 25)" in "<11, 04>"*) ;; *) fail "the cursor is not on the placed block" ;; esac
case "$(line 24)" in *Commands*) fail "a block prompt is still on screen" ;; esac
echo "PASS"
exit 0
