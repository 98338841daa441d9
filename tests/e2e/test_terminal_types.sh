# A terminal the program cannot draw on is refused before anything is drawn: a type terminfo does
# not know, and one that cannot place the cursor (TERM=dumb), each with the same message and exit
# code 1, the terminal and the settings left alone.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
QV_PRELUDE='echo "the shell before the program"'
for type in dumb no-such-terminal; do
  qv_start TERM=$type
  qv_expect_eq "TERM=$type: exit code 1" 1 "$(qv_wait_exit)"
  qv_expect_eq "TERM=$type: the message" "quorvane: cannot use the terminal type '$type'" "$(qv_stderr)"
  qv_expect "TERM=$type: terminal modes unchanged" qv_terminal_modes_restored
  qv_expect_eq "TERM=$type: never on the full screen" 0 "$(qv_alternate_screen)"
  qv_expect_eq "TERM=$type: the shell's screen stays" "the shell before the program" "$(qv_text 1 1 28)"
  qv_expect_eq "TERM=$type: nothing else on the screen" "" "$(qv_row 2 | tr -d ' ')"
  qv_expect "TERM=$type: no settings written" test ! -e "$QV_WORK/quorvane.cfg"
done
qv_done
