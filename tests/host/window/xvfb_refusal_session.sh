#!/bin/sh
# A second editor started as a window in a folder another one holds: the refusal is shown in
# its window, which stays until a key, and is said on standard error too.
# Usage (inside an X server): xvfb_refusal_session.sh WORKDIR PROGRAM [ARGUMENT...]; /Q is added.
set -u
. "$(dirname "$0")/xvfb_lib.sh"
cd "$1" || exit 1
shift
# The other editor's lock, held while this session lasts.
python3 -c 'import fcntl, time; f = open("KOLBRIX.LCK", "w"); fcntl.flock(f, fcntl.LOCK_EX); time.sleep(60)' &
holder=$!
give_up() {
  echo "FAIL: $*"
  kill "$pid" "$holder" 2>/dev/null
  cat program.out
  exit 1
}
sleep 0.2
SDL_AUDIODRIVER=dummy "$@" /Q </dev/null >program.out 2>&1 &
pid=$!
# The start's 9-dot cells: the window is 720 pixels a scale wide.
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kolbrix$' | head -n 1)
[ -n "$wid" ] || give_up "no window titled Kolbrix appeared"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT
scale=$((HEIGHT / 400))
dots=$((WIDTH / scale / 80))
sleep 1.5
kill -0 "$pid" 2>/dev/null || give_up "the window went before the refusal could be read"
shoot
# The refusal's first line in the window: the square in blue, the text in light blue.
row_colours() {
  convert shot.png -crop "$((60 * dots * scale))x$((16 * scale))+$X+$Y" +repage -format %c histogram:info:-
}
row_colours | grep -qi '#0000AA' || fail "no blue square on the window's first row"
row_colours | grep -qi '#5555FF' || fail "no light blue text on the window's first row"
xdotool key --window "$wid" x
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && give_up "a key did not end the refused editor"
wait "$pid"
code=$?
kill "$holder" 2>/dev/null
[ "$code" -eq 1 ] || fail "exit code $code, not 1"
grep -q "already running in this folder" program.out || fail "the refusal was not said on the terminal"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "ok: the refusal stayed in the window until a key"
