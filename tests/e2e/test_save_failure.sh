# When the settings cannot be saved at the end, the program gives the terminal back, says so in
# one line on the normal screen and ends with a failure code instead of the farewell screen.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
mkdir "$QV_WORK/quorvane.cfg" # a folder: the settings file can neither be read nor replaced
QV_PRELUDE='echo "the shell before the program"'
qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Escape Enter
status=$(qv_wait_exit)
qv_expect "a failure code, not 0" test "$status" -ne 0
qv_expect_eq "back on the normal screen" 0 "$(qv_alternate_screen)"
qv_expect "terminal modes restored" qv_terminal_modes_restored
qv_expect_eq "the shell's lines stay" "the shell before the program" "$(qv_text 1 1 28)"
qv_expect "the notice says what failed" eval 'qv_row 2 | grep -q "could not be saved to quorvane.cfg"'
qv_expect "no farewell screen" qv__hides "HAVE A NICE"
qv_expect "the folder is left alone" test -d "$QV_WORK/quorvane.cfg"
qv_done
