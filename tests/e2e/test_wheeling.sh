# The WHEELING MENU in a real terminal: parameters typed and filled, a wheel generated and paged
# through the tickets window, and a long wheel stopped by a key that the menu then acts on.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

tickets_row() { qv_text 22 "$1" 54 | sed 's/ *$//'; }
no_total() { ! grep -q Total "$QV_WORK/wheel.lot"; }

qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys 3 Enter
qv_wait_for "WHEELING MENU"
qv_expect_eq "items" "Enter Parameters|Wheel|Exit" "$(qv_text 4 9 16)|$(qv_text 4 13 5)|$(qv_text 4 17 4)"
qv_expect_eq "first item white on red" "15 4" "$(qv_colour 4 9)"
qv_expect_eq "other items light cyan on blue" "11 1" "$(qv_colour 4 13)"
qv_expect_eq "without a working file no picks" "Picks: 0" "$(qv_text 27 8 8)"

# Picks 6, guarantee 5, F1 fills 1..18, then slots 13..18 emptied by typing 0: twelve numbers.
qv_keys Enter
qv_wait_for "F1= FILL/CLEAR"
qv_expect_eq "picks selected" "7 4" "$(qv_colour 34 8)"
qv_keys 6 Enter Down 5 Enter F1
qv_wait_text 57 20 "Number: 18"
qv_keys End Up Up Up Up Up
for slot in 13 14 15 16 17 18; do qv_keys 0 Enter; done
qv_wait_text 57 20 "Number:   "
qv_expect_eq "slot 12 kept" "Number: 12" "$(qv_text 42 20 10)"
qv_expect_eq "slot 13 empty" "Number:   " "$(qv_text 57 10 10)"
qv_expect_eq "picks and guarantee" "Picks: 6    Guarantee: 5" "$(qv_text 27 8 24)"
qv_keys Escape
qv_wait_for "Keys: ↑↓ ENTER TAB ESC"

# Wheel: the tickets appear beside the menu; ENTER again pages them 17 lines at a time.
qv_keys 2
qv_wait_for "Press ENTER to wheel numbers"
qv_keys Enter
qv_wait_for "Press ENTER to review wheeled numbers"
qv_expect_eq "heading" "   Wheel 12 numbers to pick 6, guarantee 5" "$(tickets_row 6)"
qv_expect_eq "first ticket" "1:   1  2  3  4  7  9" "$(tickets_row 8)"
qv_expect "the whole wheel with its total" grep -q "Total 924 combinations checked" "$QV_WORK/wheel.lot"
qv_keys Enter
qv_wait_for "Press ESC to return to the WHEELING MENU"
qv_expect_eq "report keys" "CTRL+P to Print" "$(qv_text 1 24 15)"
qv_keys PgDn
qv_wait_text 22 6 "16:   1  3  6 10 11 12"
qv_keys End
qv_wait_text 22 22 "Total 924 combinations checked"
qv_keys Home
qv_wait_text 22 6 "   Wheel 12"
qv_keys Escape
qv_wait_for "Press ENTER to review wheeled numbers"

# A long wheel (18 numbers, pick 9, guarantee 8) and a key typed with the ENTER that starts it:
# the key stops it, and the menu acts on it.
wheel_long_then() {
  qv_keys 1 Enter
  qv_wait_for "F1= FILL/CLEAR"
  qv_keys 9 Enter Down 8 Enter
  [ "$(qv_text 65 20 2)" = "18" ] || qv_keys F1
  qv_wait_text 57 20 "Number: 18"
  qv_keys Escape
  qv_wait_for "Keys: ↑↓ ENTER TAB ESC"
  qv_keys 2
  qv_wait_for "Press ENTER to wheel numbers"
  rm -f "$QV_WORK/wheel.lot"
  qv_type " $1" # ENTER and the key in one write
}

wheel_long_then 3
qv_wait_for "Press ENTER to return to the MAIN MENU"
qv_expect_eq "3 moved to Exit" "15 4" "$(qv_colour 4 17)"
qv_expect "3: the wheel stopped before its total" no_total

wheel_long_then " "
qv_wait_for "Press ESC to return to the WHEELING MENU"
qv_expect_eq "ENTER opened the partial wheel" "   Wheel 18 numbers to pick 9, guarantee 8" "$(tickets_row 6)"
qv_expect "ENTER: the wheel stopped before its total" no_total
qv_keys Escape
qv_wait_for "Press ENTER to review wheeled numbers"

wheel_long_then $'\e'
qv_wait_gone "WHEELING MENU"
qv_wait_for "MAIN MENU"
qv_expect "ESC: the wheel stopped before its total" no_total

qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_done
