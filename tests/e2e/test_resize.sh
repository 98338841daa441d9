# A terminal smaller than 80 x 25 shows a notice instead of the screen, and keys wait until the
# screen fits again; a larger one shows the screen at its top left.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# Started too small: the program asks the terminal for 80 x 25 (xterm-like terminals resize their
# window on it; tmux does not) and shows the notice until the window is large enough.
QV_SIZE=60x20 qv_start
qv_wait_for "needs 80 x 25"
qv_expect "a small terminal is asked for 80 x 25" qv_output_has '\033[8;25;80t'
qv_resize 80 25
qv_wait_for "Press any key to start"
qv_expect_eq "the title shows once the window fits" "Press any key to start" "$(qv_text 27 24 22)"

# Started at the right size: nothing asked.
qv_start
qv_wait_for "Press any key to start"
qv_expect "a terminal of 80 x 25 is not asked to resize" eval '! qv_output_has "\033[8;25;80t"'
qv_keys Enter
qv_wait_for "MAIN MENU"

qv_resize 70 20
qv_wait_for "needs 80 x 25"
qv_expect_eq "the notice is centred" "needs 80 x 25" "$(qv_screen | sed -n 10p | cut -c29-41)"
qv_expect "the menu is not shown" qv__hides "MAIN MENU"
qv_keys Down Down Escape
sleep 0.3
qv_resize 80 25
qv_wait_for "MAIN MENU"
qv_wait_gone "needs 80 x 25"
qv_expect_eq "keys pressed while too small did nothing" "15 2" "$(qv_colour 16 10)"
qv_expect_eq "no exit prompt either" "$(printf '%80s' '')" "$(qv_row 25)"
qv_expect_eq "the frame is whole again" "╔$(printf '═%.0s' $(seq 78))╗" "$(qv_row 2)"
qv_keys Down
qv_wait_colour 19 12 "15 2"

qv_resize 100 30
qv_wait_until "the larger window" test "$(tmux -L "$QV_SOCK" display -p -t qv '#{pane_width}x#{pane_height}')" = 100x30
sleep 0.3
qv_expect_eq "the title at the top left" "Quorvane version 2.0" "$(qv_text 1 1 20)"
qv_expect_eq "the frame at the top left" "╔═" "$(qv_text 1 2 2)"
chars() { qv_screen | sed -n "$1p" | sed 's/ *$//' | tr -d '\n' | LC_ALL=C.UTF-8 wc -m | tr -d ' '; }
qv_expect_eq "the frame ends at column 80" 80 "$(chars 2)"
qv_expect_eq "the title line ends at column 20" 20 "$(chars 1)"
qv_expect_eq "nothing below row 25" "" "$(qv_screen | sed -n 26,30p | tr -d ' \n')"
qv_expect_eq "the highlight kept" "15 2" "$(qv_colour 19 12)"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_done
