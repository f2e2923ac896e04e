# Shared by the sessions that draw together (sourced after tmux_helpers.sh, which makes $work):
# servers on the loopback interface (the peer's in ../shared/oracles, Kolbrix's own --serve), a
# protocol client in node driven line by line, and a picture file read back as text. Every
# process started here is ended at the end, by its own id.

net_pids=""
# A failure shows the servers' and the clients' logs too.
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log "$work"/*.out; do
    [ -f "$log" ] && { echo "--- $(basename "$log") ---"; tail -n 20 "$log"; }
  done
  for pane_session in $(tmux_ list-sessions -F '#{session_name}' 2>/dev/null); do
    echo "--- pane $pane_session ---"
    tmux_ capture-pane -t "$pane_session" -p
  done
  exit 1
}
net_cleanup() {
  for pid in $net_pids; do kill "$pid" 2>/dev/null; done
  cleanup
}
trap net_cleanup EXIT INT TERM

# The paths the sessions were given, made absolute: the editors start in folders of their own.
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }

# ALT-X and yes in the pane of $session; waits for the editor's end (10 s at most).
quit_editor() {
  key M-x
  key y
  wait_for "KOLBRIX-EXIT:0" "the editor in $session did not quit"
}

# A port free on the loopback interface just now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Skipped (77) without node and npm; NODE_PATH for the node clients set up (npm's ws, once).
need_node() {
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 ||
    { echo "node and npm are not installed (tools/install-deps --test): skipped"; exit 77; }
  NODE_PATH=$(sh "$node_dir/setup") || fail "npm could not install the node clients' packages"
  export NODE_PATH
}

# Skipped (77) without the peer server in ../shared/oracles.
need_peer() {
  peer_start=$shared/oracles/moebius-server/start
  [ -x "$peer_start" ] || { echo "no peer server in $shared/oracles: skipped"; exit 77; }
}

# Waits up to 30 s (300 s for the peer's first start, which installs its packages) for a line
# in a file; false when it does not come.
wait_line() {  # file text seconds
  i=0
  while [ $i -lt $(($3 * 10)) ]; do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# The peer server on PORT with FILE (which must exist); its id in $peer_pid.
# Its first start installs its npm packages: tests side by side (the network tests' too) start
# it one at a time, under one lock, so that one installs and the others find it done.
start_peer() {  # port file
  exec 7>"${TMPDIR:-/tmp}/kolbrix-peer-start.lock"
  flock 7
  "$peer_start" "$1" "$2" >"$work/peer.log" 2>&1 7>&- &
  peer_pid=$!
  net_pids="$net_pids $peer_pid"
  wait_line "$work/peer.log" started 300 || fail "the peer server did not start: $(cat "$work/peer.log")"
  exec 7>&-
}

# kolbrix --serve on PORT with FILE; its id in $serve_pid, its log in $work/serve.log.
start_serve() {  # port file [option...]
  port=$1 file=$2
  shift 2
  "$program" --serve "$port" "$file" "$@" 2>>"$work/serve.log" &
  serve_pid=$!
  net_pids="$net_pids $serve_pid"
  wait_line "$work/serve.log" "at ws://127.0.0.1:$port/" 30 || fail "kolbrix --serve did not start"
}

# Ends a server by its id with a signal and waits (10 s at most) until it has gone.
stop_server() {  # pid signal
  kill "-$2" "$1" 2>/dev/null
  i=0
  while kill -0 "$1" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  kill -0 "$1" 2>/dev/null && fail "the server did not end on SIG$2"
  return 0
}

# A node client (tests/net/node/driver.js) on URL: lines to it through `node_say NAME TEXT`,
# its output in $work/NAME.out.
start_node_client() {  # name url
  mkfifo "$work/$1.in"
  node "$node_dir/driver.js" "$2" <"$work/$1.in" >"$work/$1.out" 2>&1 &
  net_pids="$net_pids $!"
  # The pipe is held open, so that the client reads on until the end.
  sleep 600 >"$work/$1.in" &
  net_pids="$net_pids $!"
  wait_line "$work/$1.out" open 10 || fail "the node client did not connect: $(cat "$work/$1.out")"
}
node_say() { printf '%s\n' "$2" >"$work/$1.in"; }

# The id the node client NAME was given when it joined.
node_id() {
  python3 - "$work/$1.out" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    if line.startswith("message "):
        m = json.loads(line[8:])
        if m["type"] == 0:
            print(m["data"]["id"]); break
PY
}

# Whether the node client NAME was sent a DRAW of the character CODE at X, Y; waits 10 s.
node_got_draw() {  # name x y code
  for _ in $(seq 100); do
    python3 - "$work/$1.out" "$2" "$3" "$4" <<'PY' && return 0
import json, sys
name, x, y, code = sys.argv[1], *map(int, sys.argv[2:])
for line in open(name):
    if line.startswith("message "):
        m = json.loads(line[8:])
        d = m["data"]
        if m["type"] == 9 and (d["x"], d["y"], d["block"]["code"]) == (x, y, code):
            sys.exit(0)
sys.exit(1)
PY
    sleep 0.1
  done
  return 1
}

# The picture in a file as plain text, a line a row.
picture_text() { "$kolconv" "$1" --to asc -o - 2>/dev/null; }
