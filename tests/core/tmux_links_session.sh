#!/bin/sh
# Links planted where the editor keeps its own files, met by an ordinary user in tmux: a page
# file and the lock that are links to the user's own files refuse the start naming them; a
# recovery file's temporary name planted in a shared sticky temporary folder is not written
# through at a SIGTERM. Every victim keeps its bytes. As root the editor runs as nobody.
# Usage: tmux_links_session.sh path/to/kolbrix
# Exit 77 (skipped) without tmux, the terminal host, or a way to run as an ordinary user.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

as_user="" user=$(id -un)
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "no setpriv to leave root: skipped"; exit 77; }
  user=nobody
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$work"
  chmod 755 "$work"
  $as_user test -x "$program" || { echo "nobody cannot run $program: skipped"; exit 77; }
fi
# Folders and files of the user's own.
own_dir() { mkdir -p "$@"; [ -n "$as_user" ] && chown "$user" "$@"; return 0; }
own_file() { printf '%s' "$2" > "$1"; [ -n "$as_user" ] && chown "$user" "$1"; return 0; }
own_dir "$work/victims"
own_file "$work/victims/pg1.txt" "page victim"
own_file "$work/victims/lck.txt" "lock victim"
own_file "$work/victims/part.txt" "part victim"

refused_start() {  # folder, name
  open_editor "cd '$1' && $as_user '$program' --terminal /Q" "KOLBRIX-EXIT:"
  wait_for "KOLBRIX-EXIT:1" "the start in a folder with $2 as a link was not refused"
  tmux_ capture-pane -t "$session" -p -J | grep -q "$2 is a symbolic link, which the editor never follows" ||
    fail "the refusal does not name $2"
  tmux_ kill-session -t "$session"
}

own_dir "$work/pages"
ln -s ../victims/pg1.txt "$work/pages/KOLBRIX.PG1"
refused_start "$work/pages" KOLBRIX.PG1
[ "$(cat "$work/victims/pg1.txt")" = "page victim" ] || fail "the page file's link was written through"

own_dir "$work/lock"
ln -s ../victims/lck.txt "$work/lock/KOLBRIX.LCK"
refused_start "$work/lock" KOLBRIX.LCK
[ "$(cat "$work/victims/lck.txt")" = "lock victim" ] || fail "the lock's link was written through"

# The editor's folder goes away and its state folder cannot be made: the page's recovery file
# would go to $TMPDIR, where another user (root here, or the one running the test) planted a
# link at its temporary name.
mkdir -m 1777 "$work/tmp"
ln -s "$work/victims/part.txt" "$work/tmp/.KOLBRIX-RECOVER-1.ADF.part"
printf 'x' > "$work/not-a-folder"
own_dir "$work/gone"
open_editor "cd '$work/gone' && sh -c 'echo \$\$ > \"$work/pid\"; exec $as_user env XDG_STATE_HOME=\"$work/not-a-folder\" TMPDIR=\"$work/tmp\" \"$program\" --terminal /Q'"
text "drawn"
wait_row 1 "drawn" "typing"
rm -rf "$work/gone"
kill -TERM "$(cat "$work/pid")"
wait_for "KOLBRIX-EXIT:143" "SIGTERM did not end the editor"
[ "$(cat "$work/victims/part.txt")" = "part victim" ] || fail "the planted temporary link was written through"
if [ -n "$as_user" ]; then
  # Another user's link in a sticky folder cannot be taken away: the message names it.
  tmux_ capture-pane -t "$session" -p -J | grep -q ".KOLBRIX-RECOVER-1.ADF.part is a symbolic link" ||
    fail "the message does not name the planted link"
fi
echo "PASS"
exit 0
