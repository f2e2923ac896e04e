#!/bin/sh
# Hosting from inside the editor (kolbrix --share) in tmux, with a password: a node client that
# gives a wrong one is refused, one with the right one joins and draws, the editor shows its
# cells and sends its own; an editor without the password is asked for it on its status row;
# quitting saves the file with both and ends the server.
# Usage: tmux_share_session.sh KOLBRIX KOLCONV NODE_SCRIPTS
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
file=$work/shared.bin
mkdir "$work/a"
session=a
open_editor "cd '$work/a' && KOLBRIX_PASSWORD=pw '$program' --terminal --share $port '$file' --nick Host /Q"
wait_for "Joined as Host: nobody else here" "the editor joined its own server"

start_node_client bad "$url"
node_say bad 'send {"type":0,"data":{"nick":"intruder","group":"","pass":"wrong"}}'
wait_line "$work/bad.out" '"type":1' 10 || fail "a wrong password was not refused: $(cat "$work/bad.out")"
start_node_client n "$url"
node_say n 'send {"type":0,"data":{"nick":"guest","group":"","pass":"pw"}}'
wait_line "$work/n.out" '"type":0' 10 || fail "the node client did not join: $(cat "$work/n.out")"
wait_for "guest joined" "the editor told of the guest"
id=$(node_id n)
node_say n "send {\"type\":9,\"data\":{\"id\":$id,\"x\":4,\"y\":1,\"block\":{\"code\":71,\"fg\":15,\"bg\":4}}}"
wait_row 2 "    G" "the guest's cell in the host's editor"
text "host"
node_got_draw n 3 0 116 || fail "the guest did not get the host's cells"
echo "ok: a guest joined the editor's own server with its password and drew"

# Another editor joins without the password: the status row asks, shows nothing of what is
# typed, asks again after a wrong one, and joins with the right one.
mkdir "$work/b"
session=b
open_editor "cd '$work/b' && env -u KOLBRIX_PASSWORD '$program' --terminal --join $url --nick Late /Q"
wait_for "Password to join" "the password asked for"
text "wrong1"
key Enter
sleep 0.5
wait_for "Password to join" "the password asked for again"
text "pw"
key Enter
wait_for "Joined as Late: 2 others here" "the late editor joined"
wait_row 2 "    G" "the guest's cell in the late editor"
pane | grep -q "wrong1" && fail "the password showed on the screen"
echo "ok: the password was asked for on the status row, unseen, until it was right"
quit_editor

session=a
quit_editor
picture_text "$file" >"$work/saved.txt"
[ "$(sed -n 1p "$work/saved.txt" | cut -c1-4)" = host ] || fail "the file lost the host's cells: $(cat "$work/saved.txt")"
[ "$(sed -n 2p "$work/saved.txt" | cut -c5)" = G ] || fail "the file lost the guest's cell: $(cat "$work/saved.txt")"
wait_line "$work/n.out" closed 10 || fail "the server did not end with the editor"
echo "ok: quitting saved both users' cells and ended the server"
