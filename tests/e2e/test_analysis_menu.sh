# The ANALYSIS MENU from the real program: main-menu entry 2 refuses without a working file and
# with fewer than 5 drawings, showing its message on row 25 and coming back to the main menu.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# True when the screen does not show the text.
screen_lacks() { ! qv_screen | grep -qF -- "$1"; }

# Starts the program and opens main-menu entry 2.
open_analysis() {
  qv_start
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"
  qv_keys Down Enter
}

# Checks that message $1 stands on row 25 in light red and that the main menu comes back.
expect_refusal() {
  local message=$1 what=$2
  qv_wait_for "$message"
  qv_expect_eq "$what: the message on row 25" "$message" "$(qv_row 25 | sed 's/^ *//; s/ *$//')"
  qv_expect_eq "$what: the message in light red" "12 0" "$(qv_colour 30 25)"
  qv_expect "$what: the menu is not drawn" screen_lacks "ANALYSIS MENU"
  # The message stays for its pause of two seconds; then the main menu is drawn again.
  qv_wait_gone "$message"
  qv_wait_for "MAIN MENU"
  qv_expect "$what: still no analysis menu" screen_lacks "ANALYSIS MENU"
  qv_keys Escape Enter
  qv_expect_eq "$what: exit status" 0 "$(qv_wait_exit)"
}

open_analysis
expect_refusal "File Not Selected! Please Load or Create File" "no working file"

# A remembered working file of four drawings: too few to analyse.
printf '1/1/93 1 2 3 4 5 6\r\n1/8/93 7 8 9 10 11 12\r\n1/15/93 13 14 15 16 17 18\r\n1/22/93 19 20 21 22 23 24\r\n' \
  >"$QV_WORK/FOUR.TXT"
printf 'FOUR.TXT    2410312N' >"$QV_WORK/quorvane.cfg"
open_analysis
expect_refusal "Not Enough Data! Please Update or Choose Another File" "four drawings"

qv_done
