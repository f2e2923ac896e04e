#!/bin/sh
# What a person feels of the window host: time from start to the first frame with /Q, CPU while
# the editor sits idle (before and after the colour dimmer starts, about 29 s in), peak memory.
# Runs under Xvfb (software rendering); a real desktop's renderer only does better.
# Usage: bench/host/window_bench.sh [PROGRAM]   (default build/kolbrix)
#        set IDLE_SECONDS (default 10) and DIMMER=0 to skip the dimmer measurement.
set -eu
if [ -z "${INSIDE_XVFB:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (tools/install-deps --bench)" >&2; exit 1; }
  done
  program=$(realpath "${1:-build/kolbrix}")
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" sh "$0" "$program"
fi

program=$1
here=$(dirname "$(realpath "$0")")
idle=${IDLE_SECONDS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

ticks=$(getconf CLK_TCK)
now_ms() { echo $(($(date +%s%N) / 1000000)); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core used by the process over the given seconds.
cpu_percent() {
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v t="$((after - before))" -v hz="$ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# The time to the first frame is taken by a small X client that starts the program and waits
# for its window to be mapped.
cc -O2 -o first_map "$here/window_first_map.c" -lX11
start=$(now_ms)
set -- $(SDL_AUDIODRIVER=dummy ./first_map "$program" --window /Q </dev/null 2>program.out)
[ $# -eq 2 ] || { cat program.out; echo "no window appeared" >&2; exit 1; }
pid=$2
echo "first frame (window mapped): $1 ms"
wid=$(xdotool search --sync --onlyvisible --name '^Kolbrix$' | head -n 1)

sleep 2  # past the fade-in
echo "idle CPU over ${idle} s: $(cpu_percent "$pid" "$idle") % of a core"
if [ "${DIMMER:-1}" != 0 ]; then
  # The dimmer starts after 2000 idle passes of the loop (about 28.6 s after the last key).
  elapsed=$((($(now_ms) - start) / 1000))
  [ "$elapsed" -lt 32 ] && sleep $((32 - elapsed))
  echo "idle CPU with the dimmer running, over ${idle} s: $(cpu_percent "$pid" "$idle") % of a core"
fi
echo "peak memory: $(awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$pid/status")"

xdotool windowfocus --sync "$wid"
# A first key ends the dimmer (and is dropped with the keys typed meanwhile); then quit.
xdotool key Right
sleep 0.5
xdotool key --delay 150 alt+x
sleep 0.3
xdotool type --delay 150 y
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null && echo "the program did not quit; killed" >&2
true
