# The working file in a real terminal: a file created from the FILE MENU, three drawings added,
# one edited and one deleted, the file's bytes compared with the append and rewrite layouts; then
# a sample file loaded and its past results paged.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# The bytes of a file in hex, one per line, so a difference shows where it is (blanks included).
bytes() { od -An -v -tx1 "$1" | tr -s " " "\n" | grep -v "^$"; }

# wait_file NAME CONTENT: waits until the working directory's file NAME holds exactly CONTENT
# (given as printf text).
file_is() { [ -f "$QV_WORK/$1" ] && [ "$(bytes "$QV_WORK/$1")" = "$(printf "$2" >"$QV_TMP/want"; bytes "$QV_TMP/want")" ]; }
wait_file() { qv_wait_until "$1 to hold '$2'" file_is "$1" "$2"; }

# Starts the program and opens the FILE MENU from the main menu.
open_file_menu() {
  qv_start
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"
  qv_keys Enter
  qv_wait_for "FILE MENU"
}

# Types a drawing into the date field of the file panel: the date, then each number.
enter_drawing() {
  qv_type "$1"
  qv_keys Enter
  shift
  local n
  for n in "$@"; do
    qv_wait_for "ENTER winning number for above date"
    qv_type "$n"
    qv_keys Enter
  done
}

open_file_menu
qv_wait_text 4 9 "Configure/Update"
qv_expect_eq "Configure/Update highlighted" "11 4" "$(qv_colour 4 9)"

# A new file with 3 picks: the name, Y, the picks, then its first drawing.
qv_keys Enter
qv_wait_for "ENTER name of file with lotto results"
qv_type "NEW.TXT"
qv_wait_text 59 9 "New File"
qv_keys Enter
qv_wait_for "Do you want to create new file (Y/N) ?"
qv_type y
qv_wait_for "ENTER how many numbers you can choose in each drawing"
qv_type 3
qv_keys Enter
qv_wait_for "ENTER date of the first lottery drawing"
enter_drawing 1/1/94 5 12 7
qv_wait_text 30 10 "Total lottos: 1"
wait_file NEW.TXT '1/1/94 5 12 7 \r\n'

# Two more drawings from the date field: each one appended.
qv_keys End
qv_wait_for "ENTER NEW date to ADD next lottery drawing"
enter_drawing 1/8/94 1 2 3
qv_wait_text 30 10 "Total lottos: 2"
enter_drawing 1/15/94 4 50 6
qv_wait_text 30 10 "Total lottos: 3"
qv_wait_text 30 12 "Last Date: 1/15/94"
qv_expect_eq "the range follows the largest number" "50" "$(qv_text 49 16 2)"
wait_file NEW.TXT '1/1/94 5 12 7 \r\n1/8/94 1 2 3 \r\n1/15/94 4 50 6 \r\n'

# Editing the middle drawing rewrites the whole file without trailing blanks.
qv_type 1/8
qv_keys Enter
qv_wait_for "This drawing is already in the database! Press D to Delete, E to Edit"
qv_expect_eq "the full date of the match" "1/8/94" "$(qv_text 37 18 6)"
qv_type e
qv_wait_for "ENTER winning number for above date"
for n in 9 8 7; do
  qv_wait_for "ENTER winning number for above date"
  qv_type $n
  qv_keys Enter
done
wait_file NEW.TXT '1/1/94 5 12 7\r\n1/8/94 9 8 7\r\n1/15/94 4 50 6\r\n'

# Deleting the first drawing: one line less, the others in their order.
qv_wait_for "ENTER NEW date to ADD next lottery drawing"
qv_type 1/1/94
qv_keys Enter
qv_wait_for "Press D to Delete, E to Edit"
qv_type d
wait_file NEW.TXT '1/8/94 9 8 7\r\n1/15/94 4 50 6\r\n'
qv_wait_text 30 10 "Total lottos: 2"

# Out through the menus; the program ends normally and remembers the file.
qv_keys Escape
qv_wait_for "Press ENTER to create/load new file"
qv_keys Escape
qv_wait_text 31 5 "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_expect_eq "the configuration names the file" "NEW.TXT     " "$(head -c 12 "$QV_WORK/quorvane.cfg")"

# A sample file: loaded from the panel, then its drawings paged in the past results window.
rm -f "$QV_WORK/quorvane.cfg"
qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
# The window's line of drawing k of the sample: date, ": ", blanks to column 11, numbers in 4 columns.
line_of() {
  awk -v k="$1" 'NR == k { sub(/\r$/, ""); s = $1 ": " sprintf("%*s", 8 - length($1), "");
    for (i = 2; i <= NF; i++) s = s sprintf("%4d", $i); print s }' "$QV_WORK/LOTTO649.TXT"
}
count=$(wc -l <"$QV_WORK/LOTTO649.TXT" | tr -d ' ')

open_file_menu
qv_keys Enter
qv_wait_for "ENTER name of file with lotto results"
qv_type lotto649.txt
qv_keys Enter
qv_wait_text 30 10 "Total lottos: $count"
qv_wait_text 30 12 "Last Date: 11/19/25"
qv_keys Escape
qv_wait_for "Press ENTER to create/load new file"
qv_keys Down
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_expect_eq "preview starts at the first drawing" "$(line_of 1)" "$(qv_text 27 7 34)"
qv_keys Enter
qv_wait_for "Press ESC to return to the FILE MENU"
qv_expect_eq "status of the scrolling window" "CTRL+P to Print" "$(qv_text 1 24 15)"
qv_keys End
qv_wait_text 27 21 "11/19/25:   14  17  28  31  42  48"
qv_expect_eq "End shows the last 15 drawings" "$(line_of $((count - 14)))" "$(qv_text 27 7 34)"
qv_keys PageUp
qv_wait_text 27 7 "$(line_of $((count - 28)))"
qv_keys Up
qv_wait_text 27 7 "$(line_of $((count - 29)))"
qv_keys Home
qv_wait_text 27 7 "$(line_of 1)"
qv_keys PageDown
qv_wait_text 27 7 "$(line_of 15)"
qv_keys Down
qv_wait_text 27 7 "$(line_of 16)"
qv_expect_eq "the lines light grey on black" "7 0" "$(qv_colour 27 7)"
qv_keys Escape
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_expect_eq "the preview keeps the line" "$(line_of 16)" "$(qv_text 27 7 34)"
qv_keys Escape
qv_wait_text 31 5 "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_expect_eq "the sample file is unchanged" "" "$(cmp "$QV_WORK/LOTTO649.TXT" "$QV_SOURCE_DIR/demo/LOTTO649.TXT")"
qv_done
