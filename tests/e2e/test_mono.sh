# The monochrome screen: with NO_COLOR set (non-empty), or on a terminal without colours, the
# program draws attributes only: bright text bold, a non-black background reversed.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

for setting in "NO_COLOR=1" "TERM=vt100" "NO_COLOR="; do
  qv_start $setting
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"
  colours=$(qv_colours_used | tr '\n' ',')
  if [ "$setting" = "NO_COLOR=" ]; then
    # An empty NO_COLOR does not count.
    qv_expect_eq "$setting: colours" "15 2" "$(qv_colour 16 10)"
    continue
  fi
  qv_expect_eq "$setting: no colours at all" "d d," "$colours"
  qv_expect_eq "$setting: the highlight (white on green) bold and reversed" "br" \
    "$(qv_cell 16 10 | cut -d' ' -f3)"
  qv_expect_eq "$setting: a normal entry (white on black) bold only" "b" "$(qv_cell 19 12 | cut -d' ' -f3)"
  qv_expect_eq "$setting: the frame bold only" "b" "$(qv_cell 1 2 | cut -d' ' -f3)"
  qv_expect_eq "$setting: the title line (cyan) plain" "-" "$(qv_cell 1 1 | cut -d' ' -f3)"
  qv_expect_eq "$setting: the menu text as usual" "1. Load/Create Working File" "$(qv_text 16 10 27)"
  qv_keys Escape
  qv_wait_for "Press ENTER to Confirm Exit to DOS"
  qv_expect_eq "$setting: the highlight moved to the last entry" "br" "$(qv_cell 28 18 | cut -d' ' -f3)"
  qv_expect_eq "$setting: the first entry no longer reversed" "b" "$(qv_cell 16 10 | cut -d' ' -f3)"
  qv_keys Enter
  qv_expect_eq "$setting: exit status" 0 "$(qv_wait_exit)"
  qv_expect_eq "$setting: the farewell in bold" "b" "$(qv_cell 10 5 | cut -d' ' -f3)"
  qv_expect_eq "$setting: the farewell without colours" "d d" "$(qv_cell 10 5 | cut -d' ' -f1-2)"
done
qv_done
