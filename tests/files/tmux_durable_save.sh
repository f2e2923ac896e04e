#!/bin/sh
# A saved picture is on the disk when the save is done: strace watches the editor in tmux save a
# new picture and then replace it, and each time the file is flushed (fsync) before it takes
# its name and its folder is flushed after.
# Usage: tmux_durable_save.sh path/to/kolbrix
# Exit 77 (skipped) without tmux, strace (or a kernel that lets it trace), or the terminal host.
set -u
program=$1
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready
command -v strace >/dev/null 2>&1 || { echo "no strace: skipped"; exit 77; }
strace -f -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped"; exit 77; }

trace="$work/trace.txt"
open_editor "strace -f -o '$trace' -e trace=openat,fsync,linkat,rename,renameat2 '$program' --terminal /Q"
text "x"
save() {  # the keys after the name: the questions on the way
  key M-s
  wait_for "Select a saving Format" "no format menu"
  key a
  wait_for "Filename to Save as" "no file name prompt"
  text "pic"
  key Enter
  for answer in "$@"; do
    sleep 0.3
    key "$answer"
  done
  sleep 0.5
}
save n      # new: no SAUCE record
[ -f "$work/pic.ans" ] || fail "pic.ans was not written"
save y n    # over it: Overwrite? Yes, no SAUCE record
key M-x
wait_for "Quit" "no quit question"
key y
wait_for "KOLBRIX-EXIT:0" "the editor did not quit"

# The steps of each save as the trace has them, in order: the file's descriptor flushed, the
# name given (linkat of the unnamed file, or rename of the temporary one), the folder flushed.
steps=$(awk -v dir="$work/" '
  / = -1 / { next }
  match($0, /(openat|fsync|linkat|rename|renameat2)\(/) {
    call = substr($0, RSTART, RLENGTH - 1)
    result = $NF
    # A descriptor number comes back for the next file opened.
    if (call == "openat") { delete folder[result]; delete temporary[result] }
    if (call == "openat" && index($0, "\"" dir "\"") && index($0, "O_DIRECTORY")) folder[result] = 1
    if (call == "openat" && (index($0, "O_TMPFILE") || index($0, ".pic.ans."))) temporary[result] = 1
    if (call == "fsync") {
      fd = $0; sub(/.*fsync\(/, "", fd); sub(/\).*/, "", fd)
      if (fd in temporary) print "file"
      if (fd in folder) print "folder"
    }
    if ((call == "linkat" || call == "rename") && index($0, dir "pic.ans\"")) print "name"
  }' "$trace" | tr '\n' ' ')
[ "$steps" = "file name folder file name folder " ] ||
  fail "the saves' steps were '$steps', not the file flushed, named, its folder flushed, twice"
echo "PASS"
exit 0
