#!/bin/sh
# A Kolbrix server (kolbrix --serve) with a node client, speaking as a Moebius client does, and
# an editor in tmux: the node client's cells and chat show in the editor, the editor's cells reach
# the node client, and the server's file holds them all. Then the server goes, by SIGINT (saved)
# and by SIGKILL (not), and comes back: what the editor drew meanwhile is sent again, and nothing
# is lost. Usage: tmux_serve_session.sh KOLBRIX KOLCONV NODE_SCRIPTS
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/tmux_helpers.sh"
. "$here/net_session_lib.sh"
kolconv=$(absolute "$2") node_dir=$(absolute "$3")
skip_unless_ready
need_node

port=$(free_port)
url=ws://127.0.0.1:$port/
file=$work/canvas.xb
start_serve "$port" "$file"
mkdir "$work/a"
session=a
open_editor "cd '$work/a' && '$program' --terminal --join $url --nick Alice /Q"
wait_for "Joined as Alice" "Alice joined"

start_node_client n "$url"
node_say n 'send {"type":0,"data":{"nick":"node","group":"","pass":""}}'
wait_line "$work/n.out" '"type":0' 10 || fail "the node client did not join: $(cat "$work/n.out")"
id=$(node_id n)
for x in 0 1 2; do
  node_say n "send {\"type\":9,\"data\":{\"id\":$id,\"x\":$x,\"y\":3,\"block\":{\"code\":78,\"fg\":14,\"bg\":1}}}"
done
node_say n "send {\"type\":10,\"data\":{\"id\":$id,\"nick\":\"node\",\"group\":\"\",\"text\":\"hello from node\"}}"
wait_row 4 "NNN" "the node client's cells in the editor"
wait_row 25 "node: hello from node" "the node client's chat on the status line"
text "A1"
node_got_draw n 1 0 49 || fail "the node client did not get Alice's cells"
grep -q '"nick":"Alice"' "$work/n.out" || fail "the node client did not hear of Alice"
echo "ok: the node client and the editor see each other's cells and chat"

# Cut: saved and gone; drawn meanwhile; back.
stop_server "$serve_pid" INT
wait_for "Connection lost" "the editor told the server went"
key Home Down
text "A2"
start_serve "$port" "$file"
wait_for "Back on the server: 2 sent again" "the editor back, the cells drawn meanwhile sent"
# Cut without a save: the server comes back with the file as it was, without A2; the editor
# finds it missing and sends it again.
stop_server "$serve_pid" KILL
wait_for "Connection lost" "the editor told the server went again"
start_serve "$port" "$file"
wait_for "Back on the server: 2 sent again" "the editor back, A2 sent again"
key Home Down
text "A3"
sleep 0.5
stop_server "$serve_pid" INT
picture_text "$file" >"$work/saved.txt"
[ "$(sed -n 1p "$work/saved.txt" | cut -c1-2)" = A1 ] || fail "the file lost A1: $(cat "$work/saved.txt")"
[ "$(sed -n 2p "$work/saved.txt" | cut -c1-2)" = A2 ] || fail "the file lost A2: $(cat "$work/saved.txt")"
[ "$(sed -n 3p "$work/saved.txt" | cut -c1-2)" = A3 ] || fail "the file lost A3: $(cat "$work/saved.txt")"
[ "$(sed -n 4p "$work/saved.txt" | cut -c1-3)" = NNN ] || fail "the file lost the node client's cells"
grep -q "node: hello from node" "$work/serve.log" || fail "the server did not log the chat"
echo "ok: two cuts, nothing lost"
quit_editor
