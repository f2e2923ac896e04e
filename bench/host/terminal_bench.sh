#!/bin/sh
# What a person feels of the terminal host, measured on the real program in tmux (and script for
# the start-up time): bytes written to the tty per typed key, CPU while idle, peak memory, and
# the time from start to the first frame with /Q.
# Usage: bench/host/terminal_bench.sh [path/to/kolbrix]   (default: build/kolbrix)
set -u
bin=${1:-build/kolbrix}
[ -x "$bin" ] || { echo "no program at $bin (build it first)"; exit 1; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
command -v tmux >/dev/null 2>&1 || { echo "tmux is needed (tools/install-deps --bench)"; exit 1; }
keys=${KEYS:-40}
idle_seconds=${IDLE_SECONDS:-10}

session=b poll=0.02
. "$(dirname "$0")/../../tests/support/tmux_helpers.sh"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

cd "$work"
tmux_ new-session -d -s "$session" -x 80 -y 25 "cd $work && COLORTERM=truecolor $bin --terminal /Q; sleep 600"
wait_row 25 "<01, 01>"
pid=$(editor_pid)
[ -n "$pid" ] || { echo "cannot find the editor's process"; exit 1; }

# Idle: nothing written, and the CPU the retrace pacing costs.
sleep 1
tmux_ pipe-pane -t "$session" -o "cat >> $work/idle.bin"
ticks0=$(cpu_ticks "$pid")
sleep "$idle_seconds"
ticks1=$(cpu_ticks "$pid")
tmux_ pipe-pane -t "$session"
sleep 0.2
hz=$(getconf CLK_TCK)
idle_bytes=$(wc -c < "$work/idle.bin" 2>/dev/null || echo 0)
idle_cpu=$(awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v s="$idle_seconds" \
  'BEGIN { printf "%.2f", 100 * t / hz / s }')

# Typing: one key at a time, each waited for on the status line; every byte to the tty counted.
tmux_ pipe-pane -t "$session" -o "cat >> $work/typed.bin"
sleep 0.2
n=0
while [ $n -lt "$keys" ]; do
  tmux_ send-keys -t "$session" -l "$(printf "$(printf '\\%03o' $((97 + n % 26)))")"
  n=$((n + 1))
  wait_row 25 "<$(printf '%02d' $((n + 1))), 01>"
done
sleep 0.3
tmux_ pipe-pane -t "$session"
sleep 0.2
typed_bytes=$(wc -c < "$work/typed.bin")
per_key=$(awk -v b="$typed_bytes" -v k="$keys" 'BEGIN { printf "%.1f", b / k }')
peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
tmux_ kill-server 2>/dev/null

# Start to first frame with /Q: script logs when each piece of output came. The first frame is
# the first full screen the host writes (it begins by clearing); the start-up then fades the
# screen in from black, and the status line shows when that has begun.
offset_of() { grep -boaF -- "$1" "$work/out" | head -1 | cut -d: -f1; }
time_at() {
  awk -v want="$1" '{ t += $1; b += $2; if (b > want) { printf "%.1f", t * 1000; exit } }' \
    "$work/timing"
}
startup_run() {
  rm -f "$work/out" "$work/timing"
  (sleep 1; printf '\033x'; sleep 0.3; printf '\r'; sleep 0.5) |
    SHELL=/bin/sh timeout 20 script -q -T "$work/timing" -O "$work/out" \
      -c "COLORTERM=truecolor $bin --terminal /Q" >/dev/null 2>&1
  # The log starts with a header line that the timing does not count.
  base=$(offset_of "$(printf '\033[?1049h')")
  clear=$(offset_of "$(printf '\033[H\033[2J')")
  status=$(offset_of "Page:")
  if [ -z "$base" ] || [ -z "$clear" ] || [ -z "$status" ]; then
    echo "? ?"
    return
  fi
  echo "$(time_at $((clear - base))) $(time_at $((status - base)))"
}
frames=""
statuses=""
for _ in 1 2 3 4 5; do
  set -- $(startup_run)
  frames="$frames $1"
  statuses="$statuses $2"
done
best() { echo "$1" | tr ' ' '\n' | grep -v '^$' | sort -n | head -1; }

echo "bytes written while idle (${idle_seconds} s): $idle_bytes"
echo "bytes per typed key ($keys keys, status line included): $per_key"
echo "CPU while idle: ${idle_cpu}% of a core"
echo "peak memory (VmHWM): $((peak_kb / 1024)).$(( (peak_kb % 1024) * 10 / 1024 )) MB"
echo "start to first frame with /Q (ms, 5 runs):$frames (best $(best "$frames"))"
echo "start to the status line, the fade begun (ms, 5 runs):$statuses (best $(best "$statuses"))"
