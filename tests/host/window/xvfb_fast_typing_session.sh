#!/bin/sh
# Keys sent as fast as xdotool sends them (1 ms apart) all reach the page, in order: the
# recovery file written at a SIGTERM holds every one.
# Usage (inside an X server): xvfb_fast_typing_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

xdotool type --delay 1 'abcdefghijklmnopqrstuvwxyz'
xdotool key --delay 1 F1 F2 F3
# At one key a frame the 29 keys take about half a second.
sleep 1.5
end_with_recovery_file typed
got=$(adf_row KOLBRIX-RECOVER-1.ADF 30)
want="$alphabet_and_f1_to_f3 32"
if [ "$got" = "$want" ]; then
  echo "ok: all 29 keys typed in order"
else
  fail "keys lost or out of order"
  echo "  want: $want"
  echo "  got:  $got"
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
