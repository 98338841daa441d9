# A downloaded history imported on the command line, then opened in the full-screen program: the
# drawings stand in its past-results window, oldest first, the latest at the end.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

history=$QV_SOURCE_DIR/tests/data/import/lotto649-history.csv
(cd "$QV_WORK" && "$QV_BIN" import "$history" LOTTO649.TXT) >"$QV_TMP/out" 2>"$QV_TMP/err"
qv_expect_eq "import exit status" 0 "$?"
qv_expect_eq "nothing on standard output" "" "$(cat "$QV_TMP/out")"
qv_expect "the report line" grep -qx "LOTTO649.TXT: 200 of 3621 drawings, 6 numbers from 1 to 49, 8/26/20 to 11/19/25" "$QV_TMP/err"
qv_expect "the unreadable date named by its line" grep -q "line 3366 left out: unreadable date" "$QV_TMP/err"
qv_expect_eq "the working file's lines" 200 "$(wc -l <"$QV_WORK/LOTTO649.TXT" | tr -d ' ')"

# A second import onto it is refused and leaves it alone; --update adds nothing new.
cp "$QV_WORK/LOTTO649.TXT" "$QV_TMP/before"
(cd "$QV_WORK" && "$QV_BIN" import "$history" LOTTO649.TXT) >/dev/null 2>"$QV_TMP/err"
qv_expect_eq "overwrite refused" 1 "$?"
(cd "$QV_WORK" && "$QV_BIN" import --update "$history" LOTTO649.TXT) >/dev/null 2>"$QV_TMP/err"
qv_expect_eq "update exit status" 0 "$?"
qv_expect "the file is unchanged" cmp -s "$QV_WORK/LOTTO649.TXT" "$QV_TMP/before"

qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Enter
qv_wait_for "FILE MENU"
qv_keys Enter
qv_wait_for "ENTER name of file with lotto results"
qv_type lotto649.txt
qv_keys Enter
qv_wait_text 30 10 "Total lottos: 200"
qv_wait_text 30 12 "Last Date: 11/19/25"
qv_keys Escape
qv_wait_for "Press ENTER to create/load new file"
qv_keys Down
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_keys Enter
qv_wait_for "Press ESC to return to the FILE MENU"
qv_keys Home
qv_wait_text 27 7 "8/26/20:     6   8  20  23  35  39"
qv_keys End
qv_wait_text 27 21 "11/19/25:   14  17  28  31  42  48"
qv_keys Escape
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_keys Escape
qv_wait_text 31 5 "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_done
