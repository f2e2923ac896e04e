#!/bin/sh
# Colours changed in the palette editor and never saved: ALT-G asks before it greys them, and
# No keeps them. The recovery file written at a SIGTERM holds the colours.
# Usage (inside an X server): xvfb_palette_question_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
start_in_window "$@"

xdotool type x  # a page with something on it gets a recovery file
sleep 0.2
xdotool key alt+e
sleep 0.5
for k in Down plus plus plus plus plus Escape; do
  xdotool key "$k"
  sleep 0.1
done
sleep 0.3
xdotool key alt+g
sleep 0.3
xdotool key n
sleep 0.3
end_with_recovery_file edited
# Register 1 (colour 1) is the second entry of the ADF palette after the version byte.
got=$(od -An -v -tu1 -j 4 -N 3 KOLBRIX-RECOVER-1.ADF | tr -s ' ' | sed 's/^ //')
if [ "$got" = "5 0 42" ]; then
  echo "ok: colour 1 as edited, kept by No"
else
  fail "colour 1 is $got, not the edited 5 0 42"
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
