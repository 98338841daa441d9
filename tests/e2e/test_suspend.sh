# Ctrl-Z suspends the program from a shell with job control like any full-screen program: the
# terminal is given back in the shell's modes and the shell takes over; `fg` brings the program
# back with its whole screen drawn anew and its keys working.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# An interactive shell of its own in tmux, in the working directory, the program's start typed into it.
QV_RUNS=1
QV_RUN=$QV_TMP/run1
QV_SOCK=qv-$$-suspend-$RANDOM
mkdir -p "$QV_RUN"
: >"$QV_RUN/output"
env -u TMUX LC_ALL=C.UTF-8 tmux -u -L "$QV_SOCK" -f /dev/null new-session -d -s qv -x 80 -y 25 -c "$QV_WORK" \
  "env -i PATH=\"$PATH\" HOME=\"$QV_TMP\" TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 \
   LSAN_OPTIONS=\"${LSAN_OPTIONS:-}\" PS1='$ ' bash --norc --noprofile -i" ||
  qv_die "tmux could not start a session"
qv_wait_for '$'
# The shell's own terminal modes, to compare with those while the program is stopped.
qv_type "stty -g >$QV_RUN/stty.shell; clear"
qv_keys Enter
qv_wait_until "the shell's modes" test -s "$QV_RUN/stty.shell"
qv_type "$QV_BIN 2>$QV_RUN/stderr"
qv_keys Enter
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Down
qv_wait_colour 19 12 "15 2"

qv_keys C-z
qv_wait_until "Ctrl-Z to stop the program" qv__shows "Stopped"
qv_expect_eq "stopped: the normal screen" 0 "$(qv_alternate_screen)"
qv_expect_eq "stopped: cursor keys normal" 0 "$(qv_keypad_mode)"
qv_type "stty -g >$QV_RUN/stty.stopped; echo modes-saved"
qv_keys Enter
qv_wait_for "modes-saved"
qv_expect "stopped: the shell's terminal modes" cmp -s "$QV_RUN/stty.shell" "$QV_RUN/stty.stopped"

qv_type "clear; fg"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_expect_eq "resumed: the full screen" 1 "$(qv_alternate_screen)"
qv_expect_eq "resumed: the whole screen drawn" "Quorvane version 2.0" "$(qv_text 1 1 20)"
qv_expect_eq "resumed: the frame" "╔" "$(qv_text 1 2 1)"
qv_expect_eq "resumed: the highlight where it was" "15 2" "$(qv_colour 19 12)"
qv_keys Down
qv_wait_colour 22 14 "15 2"

# A stop request from outside suspends it too.
# The program is the shell's child (other tests may run the same binary meanwhile).
pid=$(pgrep -P "$(tmux -L "$QV_SOCK" display -p -t qv '#{pane_pid}')" || true)
[ -n "$pid" ] || qv_die "no process of the program"
kill -TSTP "$pid"
qv_wait_until "SIGTSTP to stop the program" qv__shows "Stopped"
qv_expect_eq "SIGTSTP: the normal screen" 0 "$(qv_alternate_screen)"
# After a job was stopped the shell forgets the rest of its command line: fg reports the status.
qv_type "clear; fg; echo \"status=\$?\""
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_expect_eq "SIGTSTP resumed: the highlight where it was" "15 2" "$(qv_colour 22 14)"

qv_keys Escape Enter
qv_wait_for "status=0"
qv_expect "the farewell screen" qv__shows "HAVE A NICE"
qv_expect "no sanitizer report" eval '! grep -q Sanitizer "$QV_RUN/stderr"'
qv_done
