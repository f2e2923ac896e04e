#!/bin/sh
# Everyday work in the window: a.ans opened by its own name beside A.ANS, changed (a mark after
# the page number, the window's title naming the file), Ctrl-S writes it back asking nothing.
# Usage (inside an X server): xvfb_everyday_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
printf 'upper' > "$1/A.ANS"
printf 'lower' > "$1/a.ans"
start_in_window "$@"
# Whether the cell after "Page:1" (0-based column 34 of the status row) shows the mark.
marked() { shoot && cell 34 24 '#FFFFFF' | grep -q '#'; }
wait_title() {  # title
  for _ in $(seq 50); do
    [ "$(xdotool getwindowname "$wid")" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

xdotool key alt+l
sleep 1
xdotool type 'a.ans'
xdotool key Return
sleep 1
wait_title "a.ans - Kolbrix" || fail "the title is '$(xdotool getwindowname "$wid")' after the load"
marked && fail "a page just loaded is marked as changed"
xdotool type 'X'
sleep 0.5
marked || fail "no mark after a change"
xdotool key ctrl+s
sleep 0.8
marked && fail "the mark stayed after Ctrl-S"
if grep -q "Xower" a.ans; then echo "ok: Ctrl-S wrote a.ans back"; else fail "a.ans is '$(cat a.ans)'"; fi
[ "$(cat A.ANS)" = "upper" ] || fail "A.ANS was changed"
kill "$pid" 2>/dev/null
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
