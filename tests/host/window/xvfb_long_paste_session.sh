#!/bin/sh
# Shift-Insert with 405 lines on the clipboard, from the page's first row: rows 1 to 400 take
# L001 to L400 and the page grows below row 400 for the rest, each line on a row of its own, none
# typed over row 400's end. The recovery file written at a SIGTERM holds the page.
# Usage (inside an X server): xvfb_long_paste_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

i=1
while [ $i -le 405 ]; do printf 'L%03d\n' $i; i=$((i + 1)); done |
  xclip -selection clipboard -i 2>/dev/null || give_up "xclip could not fill the clipboard"
xdotool key shift+Insert
sleep 1.5
end_with_recovery_file pasted
check_row() {  # row want what
  got=$(adf_row KOLBRIX-RECOVER-1.ADF 8 "$1")
  if [ "$got" = "$2" ]; then echo "ok: $3"; else fail "$3: row $1 holds $got"; fi
}
check_row 1 "76 48 48 49 32 32 32 32" "L001 on row 1"
check_row 400 "76 52 48 48 32 32 32 32" "L400 alone on row 400"
check_row 401 "76 52 48 49 32 32 32 32" "L401 on row 401, which the paste added"
check_row 405 "76 52 48 53 32 32 32 32" "L405 alone on row 405"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
