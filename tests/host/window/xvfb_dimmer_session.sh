#!/bin/sh
# Half a minute without a key dims the colours; the key that ends the dimming is typed as well,
# not only used to wake the screen. The recovery file written at a SIGTERM holds the page.
# Usage (inside an X server): xvfb_dimmer_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

# 2000 passes at 70 a second start the dimming; the first step comes five seconds later.
sleep 40
shoot
[ "$(cell 28 24 "$grey")" = "$(picture "$glyph_P")" ] && fail "the status line is not dimmed"
xdotool type 'x'
wait_for_cell 28 24 "$grey" "$glyph_P" || fail "the status line did not come back in its colours"
end_with_recovery_file typed
got=$(adf_row KOLBRIX-RECOVER-1.ADF 2)
if [ "$got" = "120 32" ]; then
  echo "ok: the x that ended the dimming is on the page"
else
  fail "the key that ended the dimming was lost (row 1 holds $got)"
fi
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
