#!/bin/sh
# A person at a terminal who may not write LOCKED.ANS (mode 444) saves over it: the editor asks
# to overwrite, is told yes, and must refuse with a line naming the file and the reason while
# the old file stays as it was. Run as root, the editor runs as the user nobody (setpriv), for
# an ordinary user's check, and then as root, whom the permission bits refuse all the same.
# Usage: tmux_read_only_save.sh path/to/kolbrix
# Exit 77 (skipped) without tmux, the terminal host, or a way to run as an ordinary user.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

as_user=""
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || { echo "no setpriv to leave root: skipped"; exit 77; }
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$work"
  chmod 777 "$work"
  $as_user test -x "$program" || { echo "nobody cannot run $program: skipped"; exit 77; }
  $as_user test -w "$work" || { echo "nobody cannot write $work: skipped"; exit 77; }
fi
printf 'old' > "$work/LOCKED.ANS"
chmod 444 "$work/LOCKED.ANS"

# Saves "new" over LOCKED.ANS as the user the command line runs as, answering the questions,
# and expects the refusal with the old file kept.
save_over_locked() {  # command line
  open_editor "$1"
  text "new"
  key M-s
  wait_for "Select a saving Format" "no format menu"
  key a
  wait_for "Filename to Save as" "no file name prompt"
  text "LOCKED"
  key Enter

  # The questions on the way (SAUCE, overwrite) are answered as the person would.
  i=0
  while [ $i -lt 200 ]; do
    screen=$(pane)
    case "$screen" in
      *"Not saved"*) break ;;
      *"Overwrite?"*) key y; sleep 0.2 ;;
      *"add SAUCE?"*) key n; sleep 0.2 ;;
    esac
    sleep "$poll"
    i=$((i + 1))
  done
  case "$(pane)" in
    *"Not saved: cannot write LOCKED.ANS: Permission denied"*) ;;
    *) fail "no refusal naming LOCKED.ANS and the reason" ;;
  esac
  [ "$(cat "$work/LOCKED.ANS")" = "old" ] || fail "LOCKED.ANS was changed"
  ls -a "$work" | grep -q '\.tmp$' && fail "a temporary file was left"
  tmux_ kill-session -t "$session"
}

save_over_locked "$as_user '$program' --terminal /Q"
echo "refused as $( [ -n "$as_user" ] && echo nobody || id -un ); LOCKED.ANS kept"
# Root may write any file, but the permission bits say this one is not to be: refused as well.
if [ -n "$as_user" ]; then
  tmux_ has-session -t keep 2>/dev/null || tmux_ new-session -d -s keep "sleep 600"
  rm -f "$work"/KOLBRIX.* "$work"/KOLBRIX-RECOVER-*  # the first run's hangup saved its page
  save_over_locked ""
  echo "refused as root too; LOCKED.ANS kept"
fi
exit 0
