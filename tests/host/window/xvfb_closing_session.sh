#!/bin/sh
# Quitting in the window: the closing picture is shown in place of the editing screen, then the
# window closes at a key, and by itself after about two seconds.
# Usage (inside an X server): xvfb_closing_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
work=$1
shift

# The pixels of the colour given in a screenshot: the closing picture draws its name in bright
# cyan, which the editing screen of an empty page does not show.
count() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:; }
now() { date +%s.%N; }
# Seconds (with fractions) from the first time to the second.
seconds() { echo "$1 $2" | awk '{ printf "%.2f", $2 - $1 }'; }
# Waits up to ten seconds for the program to end; false when it does not.
wait_for_end() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
quit() {
  xdotool key --delay 150 alt+x
  sleep 0.3
  xdotool type y
  asked=$(now)
}

start_in_window "$work" "$@"
shoot && cp shot.png editing.png || give_up "no screenshot"
quit
sleep 0.5
shoot && cp shot.png closing.png || give_up "no screenshot"
kill -0 "$pid" 2>/dev/null || fail "the window closed before anyone saw the picture"
cyan_editing=$(count editing.png '#55FFFF') cyan_closing=$(count closing.png '#55FFFF')
differing=$(compare -metric AE editing.png closing.png null: 2>&1)
echo "bright cyan pixels: $cyan_editing while editing, $cyan_closing after quitting; $differing pixels differ"
[ "$cyan_editing" -eq 0 ] && [ "$cyan_closing" -gt 5000 ] || fail "the closing picture is not shown"
[ "${differing%%.*}" -gt 50000 ] || fail "the editing screen is still shown"
xdotool key space
keyed=$(now)
wait_for_end || give_up "the window did not close at a key"
ended=$(now)
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after quitting"
echo "ok: the picture was shown, and the window closed $(seconds "$keyed" "$ended") s after a key"
awk -v s="$(seconds "$keyed" "$ended")" 'BEGIN { exit !(s < 1.0) }' || fail "too long after the key"

start_in_window "$work" "$@"
quit
wait_for_end || give_up "the window did not close by itself"
ended=$(now)
wait "$pid"
held=$(seconds "$asked" "$ended")
echo "ok: the window closed by itself $held s after the answer"
awk -v s="$held" 'BEGIN { exit !(s >= 1.8 && s < 3.5) }' || fail "held $held s, not about 2"

[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "all closing checks passed"
