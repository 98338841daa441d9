# Ctrl-C (or an interrupt signal) never ends the program and never reaches it as a key: it only
# rings the bell (the break beep), at the title screen and in the main menu alike.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
qv_start
qv_wait_for "Press any key to start"
qv_bells_are() { [ "$(qv_bells)" = "$1" ]; }

# Tones shorter than 100 ms (the title's chirps, key clicks, menu tones) cannot be heard on a
# terminal: they never ring the bell.
qv_expect_eq "the title's chirps ring no bell" 0 "$(qv_bells)"
qv_keys C-c
qv_wait_until "the break beep at the title" qv_bells_are 1
sleep 0.3
qv_expect_eq "the title still waits: Ctrl-C is no key" "Press any key to start" "$(qv_text 27 24 22)"
qv_expect "still running" qv_running

qv_keys Enter
qv_wait_for "MAIN MENU"
before=$(qv_bells)
qv_keys C-c C-c
qv_wait_until "two break beeps in the menu" qv_bells_are $((before + 2))
qv_signal INT
qv_wait_until "a break beep for SIGINT" qv_bells_are $((before + 3))
sleep 0.3
qv_expect "still running" qv_running
qv_expect_eq "the highlight did not move" "15 2" "$(qv_colour 16 10)"
qv_expect_eq "no help text appeared" "$(printf '%80s' '')" "$(qv_row 25)"
qv_keys Down
qv_wait_colour 19 12 "15 2"
qv_expect_eq "the click and menu tone of a key ring no bell" $((before + 3)) "$(qv_bells)"
qv_keys Escape Enter
qv_expect_eq "and it ends normally" 0 "$(qv_wait_exit)"
qv_done
