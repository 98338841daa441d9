# The title screen: its lettering, colours and the cursor behind the prompt, waiting for a key.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
qv_start
qv_wait_for "Press any key to start"

blank=$(printf '%80s' '')
qv_expect_eq "row 4: the spaced-out name from column 27" \
  "$(printf '%-80s' '                          Q U O R V A N E')" "$(qv_row 4)"
qv_expect_eq "row 13: the heading at column 29" "D I S C L A I M E R" "$(qv_text 29 13 19)"
line16=" damages arising from the use of this program including lost money, damaged"
line17="                       hardware, software or health."
qv_expect_eq "row 16: the disclaimer goes on" "$(printf '%-80s' "$line16")" "$(qv_row 16)"
qv_expect_eq "row 17: and ends" "$(printf '%-80s' "$line17")" "$(qv_row 17)"
qv_expect_eq "row 24: the prompt at column 27" "Press any key to start" "$(qv_text 27 24 22)"
for row in 1 2 3 5 6 12 14 18 23 25; do
  qv_expect_eq "row $row is empty" "$blank" "$(qv_row $row)"
done

qv_expect_eq "the name in light blue on black" "9 0" "$(qv_colour 27 4)"
qv_expect_eq "the disclaimer in cyan" "3 0" "$(qv_colour 29 13)"
qv_expect_eq "the prompt in yellow" "14 0" "$(qv_colour 27 24)"
qv_expect_eq "the cursor stands behind the prompt" "49 24" "$(qv_cursor)"
qv_expect_eq "full screen (alternate screen) while running" 1 "$(qv_alternate_screen)"

# The title waits: a moment later it is still there, and one key leads on to the main menu.
sleep 0.3
qv_expect_eq "still waiting for a key" "Press any key to start" "$(qv_text 27 24 22)"
qv_keys x
qv_wait_for "MAIN MENU"
qv_done
