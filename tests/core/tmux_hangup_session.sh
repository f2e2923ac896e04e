#!/bin/sh
# The link drops while a person is drawing: a hangup, a termination, an interrupt or a quit sent
# from outside, a closed pane. Each time the pages that are not blank must be in recovery files
# afterwards.
# Usage: tmux_hangup_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/tmux_common.sh"

# The first row of a recovered ADF: 160 bytes after the version, palette and font.
first_row() { dd if="$1" bs=1 skip=4289 count="$2" 2>/dev/null | tr -d '\007'; }

draw_two_pages() {
  text "rescue"
  key M-n
  wait_for "Switch To" || fail "no page prompt"
  key 2 Enter
  wait_for "Page:2" || fail "not on page 2"
  text "two"
}

check_recovered() {
  [ -f "$work/KOLBRIX-RECOVER-1.ADF" ] || fail "$1: page 1 not recovered"
  [ -f "$work/KOLBRIX-RECOVER-2.ADF" ] || fail "$1: page 2 not recovered"
  [ "$(stat -c %s "$work/KOLBRIX-RECOVER-1.ADF")" = $((4289 + 160)) ] || fail "$1: page 1 size"
  [ "$(first_row "$work/KOLBRIX-RECOVER-1.ADF" 12)" = "rescue" ] || fail "$1: page 1 content"
  # "two" was typed where the cursor stood after "rescue": column 7.
  [ "$(first_row "$work/KOLBRIX-RECOVER-2.ADF" 18)" = "      two" ] || fail "$1: page 2 content"
  [ -e "$work/KOLBRIX-RECOVER-3.ADF" ] && fail "$1: a blank page was written"
  ls "$work" | grep -q '^KOLBRIX\.PG' && fail "$1: page files left behind"
  rm -f "$work"/KOLBRIX-RECOVER-*.ADF
}

run_once() {  # signal, expected exit code
  start
  draw_two_pages
  kill -"$1" "$(cat "$work/pid")"
  wait_for "KOLBRIX-EXIT:$2" || fail "SIG$1 did not end with $2"
  pane | grep -q "the pages were saved in" || fail "SIG$1: nothing said on standard error"
  pane | grep -q "KOLBRIX-RECOVER-2.ADF" || fail "SIG$1: the message does not name the file"
  check_recovered "SIG$1"
  tmux_ kill-session -t k
}

for ending in "HUP 129" "TERM 143" "INT 130" "QUIT 131"; do
  run_once $ending
done

# The pane itself goes away: nobody reads the message, the files must still be written.
start
draw_two_pages
pid=$(cat "$work/pid")
tmux_ kill-pane -t k
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program outlived its terminal"
check_recovered "closed pane"
echo "PASS"
exit 0
