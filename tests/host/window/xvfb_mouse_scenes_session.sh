#!/bin/sh
# A person draws with the mouse in the window: the scenes of tests/tools/mouse_scenes.txt, each
# saved as a BIN file and undone, then compared with the cells the headless tables give; a
# screenshot taken before each save shows the cells the file holds.
# Usage (inside an X server): xvfb_mouse_scenes_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
scenes=$here/../../tools/mouse_scenes.py
. "$here/xvfb_lib.sh"
command -v python3 >/dev/null 2>&1 || { echo "python3 not installed: skipped"; exit 77; }
start_in_window "$@"

python3 "$scenes" window "$X" "$Y" "$scale" || fail "a screenshot did not show its scene's file"
python3 "$scenes" check . || fail "the saved pictures are not the scenes'"
kill "$pid" 2>/dev/null
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
echo "ok: every scene drawn with the mouse in the window is in its file"
