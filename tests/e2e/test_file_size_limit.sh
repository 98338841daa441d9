# Under a file-size limit a write that goes over it fails like one to a full disk: the failure
# report, then exit code 1 with the terminal given back, instead of the process killed by SIGXFSZ
# with the terminal left raw.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
# 4 KiB: the working file can be read, the analysis report (far larger) cannot be written.
QV_PRELUDE='ulimit -f 4'
qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Down Enter
qv_wait_for "Press ENTER to analyze different methods against past lotteries"
qv_keys Enter
QV_TIMEOUT=90 qv_wait_for "Please correct the problem and restart the program."
qv_expect "the failure report names a failure" eval 'qv_row 2 | grep -q "Serious problem (#[0-9]*) Occured!"'
qv_wait_for "PRESS ANY KEY TO RESTART THE PROGRAM !"
qv_keys x
qv_expect_eq "exit code 1, not the signal" 1 "$(qv_wait_exit)"
qv_expect_eq "normal screen again" 0 "$(qv_alternate_screen)"
qv_expect "terminal modes restored" qv_terminal_modes_restored
qv_expect_eq "the settings are left as they were" "LOTTO649.TXT4910312N" "$(cat "$QV_WORK/quorvane.cfg")"
qv_done
