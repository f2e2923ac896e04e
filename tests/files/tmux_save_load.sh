#!/bin/sh
# A person at a terminal: draws a few coloured rows, saves them as ANSI with ALT-S, clears the
# page, loads the file back with ALT-L through the file browser, and compares the screen (with
# its colours) with what was drawn.
# Usage: tmux_save_load.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux not installed: skipped"; exit 77; }
[ -x "$program" ] || { echo "no program at $program: skipped"; exit 77; }

socket="kolbrix-files-$$"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pane() { tmux_ capture-pane -t k -p; }
coloured() { tmux_ capture-pane -t k -p -e -S 0 -E 3; }
line() { pane | sed -n "${1}p"; }
# One key at a time: the editing loop takes only the first of the keys that arrive together.
key() {
  for k in "$@"; do
    tmux_ send-keys -t k "$k"
    sleep 0.15
  done
}
text() {
  printf '%s\n' "$1" | fold -w1 | while IFS= read -r c; do
    tmux_ send-keys -t k -l "$c"
    sleep 0.1
  done
}
fail() {
  echo "FAIL: $1"
  echo "--- pane ---"
  pane
  exit 1
}
wait_for() {  # text, what
  for _ in $(seq 1 50); do
    case "$(pane)" in *"$1"*) return 0 ;; esac
    sleep 0.1
  done
  fail "$2"
}

cd "$work" || exit 1
tmux_ new-session -d -s k -x 80 -y 25 \
  "'$program' --terminal /Q; echo \"KOLBRIX-EXIT:\$?\"; sleep 30"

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

# colour FOREGROUND BACKGROUND: ALT-A and the two numbers.
colour() {
  key M-a
  wait_for "Select Screen Colors" "no colour selection"
  text "$1"; key Enter
  text "$2"; key Enter
  sleep 0.2
}

# Draw: a word in the start colours, a row of line-drawing characters from F1..F5 in yellow on
# blue, and a word further in on a bright red background.
text "Kolbrix"
key Enter
colour 14 1
key F1 F2 F3 F4 F5 Enter
colour 15 12
key Tab Tab
text "art!"
sleep 0.3
drawn=$(coloured)

# Save as ANSI under the name PIC; no SAUCE record.
key M-s
wait_for "Select a saving Format" "no format menu"
key a
wait_for "Filename to Save as" "no file name prompt"
text "pic"
key Enter
wait_for "add SAUCE?" "no SAUCE question"
key n
sleep 0.3
[ -f PIC.ANS ] || fail "PIC.ANS was not written"
case "$(line 1)" in Kolbrix*) ;; *) fail "the picture is not back after the save" ;; esac

# Clear the page.
key M-c
wait_for "Clear the Current Page?" "no clear question"
key y
sleep 0.3
case "$(line 1)" in Kolbrix*) fail "the page was not cleared" ;; esac

# Load it back through the file browser: type the name (in lower case: capital S is Delete).
key M-l
wait_for "arrow keys to scroll" "no file browser"
case "$(pane)" in *PIC.ANS*) ;; *) fail "the browser does not list PIC.ANS" ;; esac
text "pic.ans"
key Enter
sleep 0.5
case "$(pane)" in *"arrow keys to scroll"*) fail "the browser is still open" ;; esac

loaded=$(coloured)
if [ "$drawn" != "$loaded" ]; then
  echo "--- drawn ---"; printf '%s\n' "$drawn" | cat -v
  echo "--- loaded ---"; printf '%s\n' "$loaded" | cat -v
  fail "the loaded picture differs from the drawn one"
fi
case "$(line 25)" in "<01, 01>"*) ;; *) fail "the cursor is not at the top left after the load" ;; esac
echo "PASS"
exit 0
