# Shared by the start-up's tmux sessions: the tmux helpers, and the editor started so that the
# shell command finds /bin/sh. Source it with $program set; exits 77 (skipped) without tmux or
# the program.
. "$(dirname "$0")/../support/tmux_helpers.sh"
skip_unless_ready

# The editor's own process id goes to $work/pid.
start() {
  # A session that outlives the editor's keeps the server up between runs.
  tmux_ has-session -t keep 2>/dev/null || tmux_ new-session -d -s keep "sleep 600"
  open_editor "sh -c 'echo \$\$ > \"$work/pid\"; exec env -u COMSPEC SHELL=/bin/sh \"$program\" --terminal /Q'"
}
