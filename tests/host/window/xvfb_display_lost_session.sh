#!/bin/sh
# The X server goes away under the program (killed, as when a remote X session drops): the
# program must save the typed page, clean up its page files, say where the page went and end
# with a failure code, not die in Xlib's exit. This session starts its own X server, so that it
# can kill it.
# Usage: xvfb_display_lost_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"

# -displayfd picks a free display and says which.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$1/display" ] && break
  sleep 0.1
done
[ -s "$1/display" ] || { echo "FAIL: Xvfb did not start"; kill "$xvfb"; exit 1; }
DISPLAY=:$(cat "$1/display")
export DISPLAY
start_in_window "$@"

xdotool type --delay 100 'lost'
sleep 0.5
ls KOLBRIX.PG* >/dev/null 2>&1 || fail "no page files while the program runs"
kill -KILL "$xvfb"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  give_up "the program did not end without its display"
fi
wait "$pid"
code=$?
[ "$code" -eq 129 ] || fail "exit code $code, not 128 + SIGHUP as after a hangup"
grep -q 'X connection to .* broken' program.out && fail "Xlib ended the program"
grep -q '^kolbrix: the display was lost; the pages were saved in ' program.out ||
  fail "no line naming where the page went"
grep -q '^kolbrix:   KOLBRIX-RECOVER-1.ADF$' program.out || fail "the recovery file is not named"
[ -s KOLBRIX-RECOVER-1.ADF ] || fail "the typed page was not saved"
ls KOLBRIX.PG* >/dev/null 2>&1 && fail "page files left behind: $(ls KOLBRIX.PG*)"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "ok: the page was saved when the display went away"
