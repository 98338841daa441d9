# Leaving: ESC then ENTER ends with exit code 0, writes the start-up settings to quorvane.cfg and
# leaves the farewell lettering on the normal screen, the prompt to follow below it.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
QV_PRELUDE='echo "earlier shell output"'
qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Escape
qv_wait_for "Press ENTER to Confirm Exit to DOS"
qv_expect_eq "ESC highlights the last entry" "15 2" "$(qv_colour 28 18)"
qv_expect "the program still runs after ESC" qv_running
qv_keys Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"

# No working file, largest number 0, 10 best methods, 3 hits, 0 numbers per method, display off.
qv_expect_eq "quorvane.cfg is one 20-character record" 20 "$(wc -c <"$QV_WORK/quorvane.cfg" | tr -d ' ')"
qv_expect_eq "quorvane.cfg holds the start-up values" "[            0 1030 N]" "[$(cat "$QV_WORK/quorvane.cfg")]"

qv_expect_eq "back on the normal screen" 0 "$(qv_alternate_screen)"
qv_expect_eq "cursor keys back to normal mode" 0 "$(qv_keypad_mode)"
qv_expect "terminal modes restored" qv_terminal_modes_restored
blank=$(printf '%80s' '')
qv_expect_eq "the normal screen was cleared first" "$blank" "$(qv_row 1)"
qv_expect_eq "row 5" "$(printf '%-80s' '         HAVE A NICE')" "$(qv_row 5)"
qv_expect_eq "row 7" "$(printf '%-80s' '                     $$$$   $   $   $$    $   $    $$$')" "$(qv_row 7)"
qv_expect_eq "row 9" "$(printf '%-80s' '                     $ $$   $   $  $      $ $      $$ ')" "$(qv_row 9)"
qv_expect_eq "row 13" "$(printf '%-80s' '                     $$$$    $$$    $$    $   $    $$$')" "$(qv_row 13)"
qv_expect_eq "the second line repeats as the sixth" "$(qv_row 8)" "$(qv_row 12)"
qv_expect_eq "the lettering white on black" "15 0" "$(qv_colour 10 5)"
qv_expect_eq "blank cells of the lettering rows black too" "0" "$(qv_colour 70 9 | cut -d' ' -f2)"
qv_expect_eq "the cursor at the start of row 14" "1 14" "$(qv_cursor)"
for row in 14 15 20 25; do qv_expect_eq "row $row empty" "$blank" "$(qv_row $row)"; done
qv_done
