#!/bin/sh
# A person at a terminal draws with the mouse: the scenes of mouse_scenes.txt (a half-block
# stroke, a rectangle, a mirrored line, a filled ellipse, a flood fill, a four-fold mirrored
# stroke), each saved as a BIN file and undone; the files hold what the headless tables say.
# Usage: tmux_mouse_scenes.sh path/to/kolbrix
# Exit 77 (skipped) when tmux is missing or the program has no terminal host.
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/tmux_helpers.sh"
skip_unless_ready
command -v python3 >/dev/null 2>&1 || { echo "python3 not installed: skipped"; exit 77; }

open_editor
python3 "$here/mouse_scenes.py" terminal "$socket" "$session" || fail "the scenes were not played"
python3 "$here/mouse_scenes.py" check "$work" || fail "the saved pictures are not the scenes'"
echo "ok: every scene drawn with the mouse in the terminal is in its file"
