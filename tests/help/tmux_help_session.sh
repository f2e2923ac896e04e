#!/bin/sh
# The help as a reader follows it: the front page sends them to ALT-H for the hints, and that
# page gives hints and names the manual where it is (from a build folder, the sources' copy).
# Usage: tmux_help_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
open_editor
key M-h
wait_for "Help Page" "the help's front page"
key M-h
wait_for "8/26" "the help's own page"
wait_for "Hints" "the hints"
pane | grep -q "press ALT-H" && fail "the page sends the reader to ALT-H again"
manual=$(line 16 | sed 's/^[^/]*//; s/ *[^ ]*$//' | sed 's/ *$//')
[ -f "$manual" ] || fail "the manual named on the page, '$manual', is not there"
echo "the help names $manual"
key Escape
wait_row 25 "Page:1" "back in the editor"
echo "PASS"
