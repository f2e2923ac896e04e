#!/bin/sh
# A person at a terminal: draws a few coloured rows, saves them as ANSI with ALT-S, clears the
# page, loads the file back with ALT-L through the file browser, and compares the screen (with
# its colours) with what was drawn; then the same with XBin.
# Usage: tmux_save_load.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
coloured() { tmux_ capture-pane -t "$session" -p -e -S 0 -E 3; }

open_editor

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

# Save as ANSI under the name pic, kept in small letters as typed; no SAUCE record.
key M-s
wait_for "Select a saving Format" "no format menu"
key a
wait_for "Filename to Save as" "no file name prompt"
text "pic"
key Enter
wait_for "add SAUCE?" "no SAUCE question"
key n
sleep 0.3
[ -f pic.ans ] || fail "pic.ans was not written"
case "$(line 1)" in Kolbrix*) ;; *) fail "the picture is not back after the save" ;; esac

# Clear the page, load NAME back through the file browser (typing the name as it is listed)
# and compare the screen with what was drawn.
load_back() {
  key M-c
  wait_for "Clear the Current Page?" "no clear question"
  key y
  sleep 0.3
  case "$(line 1)" in Kolbrix*) fail "the page was not cleared" ;; esac
  key M-l
  wait_for "arrow keys to scroll" "no file browser"
  case "$(pane)" in *"$1"*) ;; *) fail "the browser does not list $1" ;; esac
  # The places to go read as what they are, as code page 437 glyphs turned into Unicode.
  case "$(pane)" in *"/ Root"*) ;; *) fail "the browser shows no readable Root entry" ;; esac
  if [ -d "${HOME:-/}" ] && [ "$(cd "$HOME" && pwd)" != / ]; then
    case "$(pane)" in *"⌂ Home"*) ;; *) fail "the browser shows no readable Home entry" ;; esac
  fi
  text "$1"
  key Enter
  sleep 0.5
  case "$(pane)" in *"arrow keys to scroll"*) fail "the browser is still open" ;; esac
  loaded=$(coloured)
  if [ "$drawn" != "$loaded" ]; then
    echo "--- drawn ---"; printf '%s\n' "$drawn" | cat -v
    echo "--- loaded ---"; printf '%s\n' "$loaded" | cat -v
    fail "the picture loaded from $1 differs from the drawn one"
  fi
  case "$(line 25)" in "<01, 01>"*) ;; *) fail "the cursor is not at the top left after the load" ;; esac
}
load_back pic.ans

# Saved again as XBin (N, shown beside the question; without a SAUCE record) and loaded back
# alike.
key M-s
wait_for "XBin" "no XBin beside the format question"
key n
wait_for "Filename to Save as" "no file name prompt"
text "pic"
key Enter
wait_for "add SAUCE?" "no SAUCE question for XBin"
key n
sleep 0.3
[ -f pic.xb ] || fail "pic.xb was not written"
load_back pic.xb
echo "PASS"
exit 0
