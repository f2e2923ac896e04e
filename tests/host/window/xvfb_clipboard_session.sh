#!/bin/sh
# A block to the system clipboard from the window: Copy puts it there as text, A as ANSI with
# its colours; the mouse marks by press, drag and release.
# Usage (inside an X server): xvfb_clipboard_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
start_in_window "$@"
clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null; }

xdotool type 'Hi there'
xdotool key Down Home
xdotool type 'a'
for k in ctrl+Home alt+b Right Down Return c Escape; do
  xdotool key "$k"
  sleep 0.1
done
sleep 0.3
got=$(clipboard)
if [ "$got" = "$(printf 'Hi\na')" ]; then
  echo "ok: Copy put the text on the clipboard"
else
  fail "Copy left '$got' on the clipboard"
fi

# Press on the H, drag to the e of "there" a row down, let go: the block menu, then A. (The
# cursor takes the cell up and left of the pointer's, as the mouse driver's cells start at 0.)
to_cell 1 1
xdotool mousedown 1
sleep 0.2
to_cell 3 2
sleep 0.1
to_cell 5 2
sleep 0.2
xdotool mouseup 1
sleep 0.3
xdotool key a
sleep 0.3
got=$(clipboard)
case $got in
  *"Hi th"*) echo "ok: the dragged block is on the clipboard" ;;
  *) fail "A after a drag left '$got' on the clipboard" ;;
esac
printf '%s' "$got" | grep -q "$(printf '\033')\[" || fail "A put no colours on the clipboard"
kill "$pid" 2>/dev/null
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
