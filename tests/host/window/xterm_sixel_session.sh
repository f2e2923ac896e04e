#!/bin/sh
# ALT-V in a terminal that draws sixel graphics: xterm as a VT340 runs the editor's terminal
# host; the picture must arrive as real pixels (the VGA's 8x16 H, not xterm's own smaller
# font) and a key must bring the text back.
# Usage (inside an X server): xterm_sixel_session.sh WORKDIR PROGRAM [ARGUMENT...]
set -u
. "$(dirname "$0")/xvfb_lib.sh"
cd "$1" || exit 1
program=$2
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*metaSendsEscape: true' \
  -geometry 80x25+0+0 -fn fixed -e sh -c "COLORTERM=truecolor '$program' --terminal /Q; sleep 30" &
xterm_pid=$!
give_up() {
  echo "FAIL: $*"
  kill "$xterm_pid" 2>/dev/null
  exit 1
}
wid=$(timeout 20 xdotool search --sync --class XTerm | head -n 1)
[ -n "$wid" ] || give_up "no xterm window"
xdotool windowfocus --sync "$wid" || give_up "xterm did not take the focus"

# The grey pixels of the screenshot (sixel colours are percentages: 67 % is #ABABAB): their
# bounding box, as WxH.
grey_box() { convert shot.png -fuzz 2% -fill black +opaque '#AAAAAA' -trim -format '%wx%h' info: 2>/dev/null; }
# Waits for the grey box to be the given one; false after about ten seconds.
wait_for_box() {
  for _ in $(seq 100); do
    shoot && [ "$(grey_box)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

sleep 1
xdotool type --delay 150 'HHHH'
sleep 0.5
xdotool key alt+v
# Four VGA H's 8 dots apart: 31 pixels wide (the last has a blank column), 10 rows high; the
# status line and every other grey text are gone.
wait_for_box 31x10 || fail "no sixel picture of the four H's: the grey is $(grey_box)"
cp shot.png sixel_view.png
xdotool key x
sleep 1
shoot
case "$(grey_box)" in
  31x10) fail "the picture is still there after a key" ;;
  *) echo "ok: the text is back" ;;
esac
kill "$xterm_pid" 2>/dev/null
[ "$failures" -eq 0 ] || exit 1
echo "sixel checks passed"
