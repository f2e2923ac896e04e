#!/bin/sh
# Two editors in tmux draw together through the peer server (../shared/oracles): what one types
# shows on the other's screen, with its cursor marked and its chat on the status line; a cell a
# node client DRAWs shows in both; the file the peer saves on SIGINT holds everyone's cells.
# Usage: tmux_peer_session.sh KOLBRIX KOLCONV SHARED_FOLDER NODE_SCRIPTS
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/tmux_helpers.sh"
. "$here/net_session_lib.sh"
kolconv=$(absolute "$2") shared=$(absolute "$3") node_dir=$(absolute "$4")
skip_unless_ready
need_peer
need_node

port=$(free_port)
url=ws://127.0.0.1:$port/
# The peer reads its picture at the start: a blank 80 x 25 one.
python3 -c 'import sys; sys.stdout.buffer.write(b"\x1b[0m" + (b" " * 80 + b"\r\n") * 24 + b" " * 80)' \
  >"$work/art.ans"
start_peer "$port" "$work/art.ans"
mkdir "$work/a" "$work/b"
session=a open_editor "cd '$work/a' && '$program' --terminal --join $url --nick Alice /Q"
session=a wait_for "Joined as Alice" "Alice joined"
session=b open_editor "cd '$work/b' && '$program' --terminal --join $url --nick Bob /Q"
session=b wait_for "Joined as Bob: 1 other here" "Bob joined with Alice there"

session=a
text "Hello from Alice"
session=b
wait_row 1 "Hello from Alice" "Alice's typing on Bob's screen"
# Alice's cursor is a marked cell on Bob's screen: column 17, in black on a bright colour.
tmux_ capture-pane -t b -p -e | head -n 1 | grep -q 'Hello from Alice.\[38;5;16m.\[48;5;[0-9]*m ' ||
  fail "Alice's cursor is not marked on Bob's screen: $(tmux_ capture-pane -t b -p -e | head -n 1 | cat -v)"
key Down
text "Bob was here"
session=a
wait_row 2 "Bob was here" "Bob's typing on Alice's screen"
key M-o
wait_for "Others        : Bob (x13, y02)" "Bob and his cursor on Alice's information screen"
key Escape

key C-t
text "hi bob"
key Enter
session=b
wait_row 25 "Alice: hi bob" "Alice's chat on Bob's status line"

# A node client draws a yellow N on blue at x 10, y 5.
start_node_client n "$url"
node_say n 'send {"type":0,"data":{"nick":"node","group":"","pass":""}}'
wait_line "$work/n.out" '"type":0' 10 || fail "the node client did not join: $(cat "$work/n.out")"
id=$(node_id n)
node_say n "send {\"type\":9,\"data\":{\"id\":$id,\"x\":10,\"y\":5,\"block\":{\"code\":78,\"fg\":14,\"bg\":1}}}"
for s in a b; do
  session=$s
  i=0
  until [ "$(line 6 | cut -c11)" = N ]; do
    i=$((i + 1))
    [ $i -lt 100 ] || fail "the node client's cell did not show in $s's editor"
    sleep 0.05
  done
done
echo "ok: typing, cursors, chat and a node client's cell went between the editors"

stop_server "$peer_pid" INT
picture_text "$work/art.ans" >"$work/saved.txt"
sed -n 1p "$work/saved.txt" | grep -q "^Hello from Alice" || fail "the saved file lost Alice's row: $(cat "$work/saved.txt")"
sed -n 2p "$work/saved.txt" | grep -q "^Bob was here" || fail "the saved file lost Bob's row: $(cat "$work/saved.txt")"
[ "$(sed -n 6p "$work/saved.txt" | cut -c11)" = N ] || fail "the saved file lost the node client's cell"
session=a
wait_for "Connection lost" "Alice told the server went"
echo "ok: the peer saved both users' cells"
quit_editor
session=b
quit_editor
