#!/bin/sh
# The window with the machine's own sound: a beep (ALT-S in the palette editor sounds one
# whatever the settings say) where there may be no sound card leaves no lines of the sound
# library's failures on standard error.
# Usage (inside an X server): xvfb_sound_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
sound=system
start_in_window "$@"

xdotool key alt+e
sleep 0.5
xdotool key alt+s
sleep 1
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.3
kill "$pid"
wait "$pid" 2>/dev/null
lines=$(grep -c -i 'alsa' program.out)
echo "standard error has $lines lines of the sound library"
[ "$lines" -eq 0 ] || fail "the sound library's failures reached standard error"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
