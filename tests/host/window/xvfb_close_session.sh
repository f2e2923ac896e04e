#!/bin/sh
# The window destroyed from outside (what xkill-like tools and some window managers do): the
# program must save the typed page and end, not die in Xlib's error handler.
# Usage (inside an X server): xvfb_close_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
start_in_window "$@"
xdotool type --delay 150 'abc'
sleep 0.3
xdotool windowclose "$wid"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && give_up "the program did not end without its window"
wait "$pid"
code=$?
[ "$code" -gt 128 ] || fail "exit code $code, not that of a program ended from outside"
[ -s KOLBRIX-RECOVER-1.ADF ] || fail "the typed page was not saved"
grep -q 'X Error' program.out && fail "Xlib reported the error and ended the program"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "ok: the page was saved when the window was destroyed"
