#!/bin/sh
# Shift-Insert pastes the clipboard's text as a terminal's paste is typed: an Esc in it is a
# stand-in, not a key; a line break is New line; a character code page 437 has becomes its
# byte, one it lacks a stand-in; and the insert mode stays as it was. The recovery file
# written at a SIGTERM holds the page.
# Usage (inside an X server): xvfb_paste_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb_lib.sh"
. "$here/../../support/picture_files.sh"
start_in_window "$@"

# a b Esc x c, CR LF, d e-acute euro-sign
printf 'ab\033xc\r\nd\303\251\342\202\254' | xclip -selection clipboard -i 2>/dev/null ||
  give_up "xclip could not fill the clipboard"
xdotool key shift+Insert
sleep 0.5
# Overwrite mode still: Z takes the place of the a.
xdotool key Up Home
xdotool type 'Z'
sleep 0.5
end_with_recovery_file pasted
check_row() {  # row want what
  got=$(adf_row KOLBRIX-RECOVER-1.ADF 6 "$1")
  if [ "$got" = "$2" ]; then
    echo "ok: $3"
  else
    fail "$3"
    echo "  want: $2"
    echo "  got:  $got"
  fi
}
check_row 1 "90 98 63 120 99 32" "the first line pasted, the Esc a '?', the Z typed over the a"
check_row 2 "100 130 63 32 32 32" "the second line on the next row, e-acute as 130, the euro a '?'"
[ "$failures" -eq 0 ] || { cat program.out; exit 1; }
