# A termination request, a hang-up or any other signal that ends a process gives the terminal back
# and ends the program by that signal (the shell sees 128 + its number), without saving the
# settings.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
# No core file from SIGQUIT in the working directory.
QV_PRELUDE='ulimit -c 0; echo "the shell before the program"'

for case in "TERM 143 menu" "HUP 129 menu" "TERM 143 title" "QUIT 131 menu" "USR1 138 menu" \
  "USR2 140 title" "ALRM 142 menu" "PIPE 141 menu" "XCPU 152 menu" "RTMIN 162 menu"; do
  read -r signal status where <<<"$case"
  rm -f "$QV_WORK/quorvane.cfg"
  qv_start
  qv_wait_for "Press any key to start"
  if [ "$where" = menu ]; then
    qv_keys Enter
    qv_wait_for "MAIN MENU"
  fi
  qv_expect_eq "SIG$signal at the $where: full screen before" 1 "$(qv_alternate_screen)"
  qv_signal "$signal"
  qv_expect_eq "SIG$signal at the $where: exit status" "$status" "$(qv_wait_exit)"
  qv_expect_eq "SIG$signal at the $where: normal screen again" 0 "$(qv_alternate_screen)"
  qv_expect_eq "SIG$signal at the $where: cursor keys normal" 0 "$(qv_keypad_mode)"
  qv_expect "SIG$signal at the $where: terminal modes restored" qv_terminal_modes_restored
  qv_expect_eq "SIG$signal at the $where: the shell's screen is back" "the shell before the program" \
    "$(qv_text 1 1 28)"
  qv_expect "SIG$signal at the $where: settings not saved" test ! -e "$QV_WORK/quorvane.cfg"
done
qv_done
