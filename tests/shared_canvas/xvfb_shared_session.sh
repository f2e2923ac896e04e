#!/bin/sh
# Drawing together with one editor in the window and one in a tmux pane, both joined to a
# Kolbrix server: what the window types shows in the pane, what the pane types shows in the
# window, the pane's cursor is a marked cell in the window, its chat a note on the window's status
# line; the server's file holds both. Under an X server; skipped (77) without the tools.
# Usage: xvfb_shared_session.sh WORKDIR KOLBRIX KOLCONV
set -u
for tool in xdotool import convert tmux; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$1" && mkdir -p "$1/w" "$1/t" || exit 1
work=$(cd "$1" && pwd)
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
program=$(absolute "$2") kolconv=$(absolute "$3")
. "$here/../host/window/xvfb_lib.sh"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url=ws://127.0.0.1:$port/
"$program" --serve "$port" "$work/canvas.xb" 2>"$work/serve.log" &
serve_pid=$!
tmux="tmux -L kolbrix-shared-$$ -f /dev/null"
pane() { $tmux capture-pane -t t -p; }
end_all() {
  $tmux kill-server 2>/dev/null
  kill "$serve_pid" "${pid:-}" 2>/dev/null
}
# However the session ends (the window's give_up ends only the window's program).
trap end_all EXIT
give_up() {
  echo "FAIL: $*"
  echo "--- pane ---"; pane
  echo "--- window program ---"; cat "$work/w/program.out" 2>/dev/null
  echo "--- server ---"; cat "$work/serve.log"
  end_all
  exit 1
}
for _ in $(seq 50); do grep -q "at $url" "$work/serve.log" && break; sleep 0.1; done
grep -q "at $url" "$work/serve.log" || give_up "kolbrix --serve did not start"

start_in_window "$work/w" "$program" --window --join "$url" --nick Win
$tmux new-session -d -s t -x 80 -y 25 "cd '$work/t' && '$program' --terminal --join $url --nick Term /Q"
wait_pane() {  # row text what
  for _ in $(seq 100); do
    pane | sed -n "${1}p" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  give_up "the pane's row $1 never showed '$2' ($3)"
}
wait_pane 25 "Joined as Term: 1 other here" "the pane's editor joined"

xdotool type --delay 150 'PS'
wait_pane 1 "PS" "the window's typing in the pane"
echo "ok: the window's typing shows in the pane"

$tmux send-keys -t t Down
$tmux send-keys -t t -l 'SP'
wait_for_cell 0 1 "$grey" "$glyph_S" || fail "the pane's S did not show in the window"
expect_cell "the pane's P in the window" 1 1 "$grey" $glyph_P

# The pane's cursor, after its P, is a marked cell in the window: a bright background.
marked=""
for _ in $(seq 50); do
  shoot
  marked=$(convert shot.png -crop "$((8 * scale))x$((16 * scale))+$((X + 2 * 8 * scale))+$((Y + 1 * 16 * scale))" \
    +repage -format %c histogram:info:- | grep -o '#[0-9A-F]\{6\}' | grep -v '#000000' | head -n 1)
  [ -n "$marked" ] && break
  sleep 0.1
done
[ -n "$marked" ] && echo "ok: the pane's cursor is marked in the window ($marked)" ||
  fail "the pane's cursor is not marked in the window"

$tmux send-keys -t t C-t
sleep 0.3
$tmux send-keys -t t -l 'hello window'
$tmux send-keys -t t Enter
# The note on the window's status line: white on blue from column 37.
note=""
for _ in $(seq 50); do
  shoot
  note=$(convert shot.png -crop "$((8 * scale))x$((16 * scale))+$((X + 60 * 8 * scale))+$((Y + 24 * 16 * scale))" \
    +repage -format %c histogram:info:- | grep -o '#0000AA')
  [ -n "$note" ] && break
  sleep 0.1
done
[ -n "$note" ] && echo "ok: the pane's chat is a note on the window's status line" ||
  fail "no note on the window's status line"

# Both quit; the server saves on SIGINT.
xdotool key --delay 150 alt+x
sleep 0.3
xdotool type --delay 150 y
$tmux send-keys -t t M-x
sleep 0.3
$tmux send-keys -t t y
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -INT "$serve_pid"
for _ in $(seq 50); do kill -0 "$serve_pid" 2>/dev/null || break; sleep 0.1; done
saved=$("$kolconv" "$work/canvas.xb" --to asc -o - 2>/dev/null | head -n 2 | cut -c1-2 | tr '\n' ' ')
[ "$saved" = "PS SP " ] && echo "ok: the server's file holds both editors' cells" ||
  fail "the server's file holds '$saved'"
end_all
[ "$failures" -eq 0 ] || exit 1
echo "all shared window checks passed"
