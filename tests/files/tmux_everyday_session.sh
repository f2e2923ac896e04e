#!/bin/sh
# Everyday work in a terminal: a.ans opened by its own name beside A.ANS, changed (the status
# line marks it, the title names the file), Ctrl-S writes it back asking nothing, ALT-S Enter
# Enter saves it again, and a new name in small letters is saved as typed.
# Usage: tmux_everyday_session.sh path/to/kolbrix
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
title() { tmux_ display-message -p -t "$session" '#{pane_title}'; }
wait_title() {  # title, what
  i=0
  while [ $i -lt 200 ]; do
    [ "$(title)" = "$1" ] && return 0
    sleep "$poll"
    i=$((i + 1))
  done
  fail "the title is '$(title)', not '$1' ($2)"
}

printf 'upper' > "$work/A.ANS"
printf 'lower' > "$work/a.ans"
open_editor
key M-l
wait_for "arrow keys to scroll" "the file browser"
text "a.ans"
key Enter
wait_row 1 "lower" "a.ans, not A.ANS"  # a text without cursor moves starts on row 1
wait_title "a.ans - Kolbrix" "after the load"
line 25 | grep -q "Page:1 " || fail "a page just loaded is marked as changed: '$(line 25)'"

text "X"
wait_row 25 "Page:1*" "the mark of a change"
key C-s
wait_row 25 "Page:1 " "no mark after Ctrl-S"
grep -q "Xower" "$work/a.ans" || fail "Ctrl-S did not write a.ans: '$(cat "$work/a.ans")'"
[ "$(cat "$work/A.ANS")" = "upper" ] || fail "A.ANS was changed"
pane | grep -q "Overwrite\|SAUCE" && fail "Ctrl-S asked a question"
echo "ok: Ctrl-S wrote a.ans back"

text "Y"
key M-s
wait_for "saves again: a.ans" "the offer under the format menu"
key Enter
wait_for "Filename to Save as" "the name field"
key Enter
# The SAUCE question (asked by default) comes, the overwrite question does not.
wait_for "add SAUCE?" "the SAUCE question"
pane | grep -q "Overwrite" && fail "saving a.ans again asked to overwrite it"
key n
wait_row 25 "Page:1 " "no mark after saving again"
grep -q "XYwer" "$work/a.ans" || fail "ALT-S Enter Enter did not save a.ans again"
echo "ok: ALT-S Enter Enter saved a.ans again"

key M-s
wait_for "Select a saving Format" "the format menu"
key a
wait_for "Filename to Save as" "the name field"
text "new"
key Enter
wait_for "add SAUCE?" "the SAUCE question"
key n
sleep 0.3
[ -f "$work/new.ans" ] || fail "new.ans was not written as typed: $(ls "$work")"
wait_title "new.ans - Kolbrix" "after saving under a new name"
echo "PASS"
