#!/bin/sh
# The window's title while Scroll Lock turns the arrows to the side pane of the 132-column
# layouts: "Kolbrix - Scroll Lock" then, "Kolbrix" otherwise.
# Usage (inside an X server): xvfb_title_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
start_in_window "$@"

wait_title() {  # title, what
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$wid")" = "$1" ] && { echo "ok: '$1' ($2)"; return 0; }
    sleep 0.1
  done
  fail "the title is '$(xdotool getwindowname "$wid")', not '$1' ($2)"
}

xdotool key Scroll_Lock
sleep 0.5
wait_title "Kolbrix" "Scroll Lock in 80x25"
xdotool key --delay 300 alt+m alt+m
wait_title "Kolbrix - Scroll Lock" "132x25 with Scroll Lock on"
xdotool key Scroll_Lock
wait_title "Kolbrix" "Scroll Lock off"
xdotool key Scroll_Lock
wait_title "Kolbrix - Scroll Lock" "Scroll Lock on again"
xdotool key --delay 300 alt+m alt+m
wait_title "Kolbrix" "the layouts came round to 80x25"
xdotool key Scroll_Lock  # the X server's lock is left off, as it was found

kill "$pid"
wait "$pid"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all title checks passed"
