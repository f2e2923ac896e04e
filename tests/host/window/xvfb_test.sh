#!/bin/sh
# Runs a window session under a virtual X server. Exit 77 (skipped) when a tool is missing.
# Usage: xvfb_test.sh SESSION WORKDIR PROGRAM [ARGUMENT...]; SESSION is a script in this folder.
session=$1
shift
tools="xvfb-run Xvfb xdotool import convert"
[ "$session" = xvfb_shell_session.sh ] && tools="$tools tmux"
[ "$session" = xterm_sixel_session.sh ] && tools="$tools xterm"
case $session in
  xvfb_paste_session.sh | xvfb_clipboard_session.sh | xvfb_long_paste_session.sh)
    tools="$tools xclip" ;;
esac
for tool in $tools; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (tools/install-deps --test)"
    exit 77
  fi
done
work=$1 program=$2
shift 2
case $program in /*) ;; *) program=$PWD/$program ;; esac
case $work in /*) ;; *) work=$PWD/$work ;; esac
rm -rf "$work" && mkdir -p "$work" || exit 1
here=$(cd "$(dirname "$0")" && pwd)
# This one starts its own X server, to kill it.
[ "$session" = xvfb_display_lost_session.sh ] && exec sh "$here/$session" "$work" "$program" "$@"
exec xvfb-run -a -s "-screen 0 1600x1200x24" sh "$here/$session" "$work" "$program" "$@"
