# The program in a locale without UTF-8 (LANG=C): lines and frames come from the terminal's own
# line-drawing set, every other character is plain ASCII, and the program works as usual, through
# the menus and a window to the farewell screen. Not one byte beyond ASCII reaches the terminal.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
qv_start LANG=C LC_ALL=C
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_expect_eq "the frame's top" "┌$(printf '─%.0s' $(seq 78))┐" "$(qv_row 2)"
qv_expect_eq "the label box" "┌───────────┐│ MAIN MENU │└───────────┘" \
  "$(qv_text 29 4 13)$(qv_text 29 5 13)$(qv_text 29 6 13)"
qv_expect_eq "the frame white on blue" "15 1" "$(qv_colour 1 2)"
qv_expect_eq "entry 1 highlighted" "15 2" "$(qv_colour 16 10)"

qv_keys Enter
qv_wait_for "FILE MENU"
qv_expect_eq "the arrows of the status line in ASCII" "Keys: ^v ENTER TAB ESC" "$(qv_text 58 24 22)"
qv_expect_eq "the file panel's box" "┌" "$(qv_text 23 6 1)"
qv_expect_eq "the file panel's box" "┘" "$(qv_text 56 21 1)"
qv_expect_eq "the working file loaded" "File Name: LOTTO649.TXT" "$(qv_text 25 8 23)"
qv_keys Down
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_keys Enter
qv_wait_for "Press ESC to return to the FILE MENU"
qv_expect_eq "the window's status line" "CTRL+P to Print" "$(qv_text 1 24 15)"
qv_keys End
qv_wait_text 27 21 "11/19/25:   14  17  28  31  42  48"
qv_keys Escape Escape Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_wait_for "HAVE A NICE"
qv_expect "only ASCII was sent" eval '! LC_ALL=C grep -q "[$(printf "\200-\377")]" "$QV_RUN/output"'
qv_expect "the line-drawing set was used" qv_output_has '\016'
qv_done
