# Printing without a printer: with --print-to FILE (or QUORVANE_PRINT_TO) every CTRL+P printout is
# appended to FILE, byte for byte the job the print queue gets without it, and lp is never called.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
qv_fake_printer
real=$QV_BIN
last_date=$(tail -n 1 "$QV_WORK/LOTTO649.TXT" | awk '{ print $1 }')

# printouts_are FILE N: FILE holds N printouts of the results window (run at each poll).
printouts_are() { [ "$(grep -c 'LOTTERY RESULTS in file LOTTO649.TXT' "$1" 2>/dev/null)" = "$2" ]; }

# Opens the past results window and prints it `times` times, then leaves.
print_results() {
  local times=$1 file=$2
  qv_open_past_results
  # End moves to the last drawing: the window is reading keys.
  qv_keys End
  qv_wait_text 27 21 "$last_date:"
  local i
  for ((i = 1; i <= times; i++)); do
    qv_keys C-p
    qv_wait_until "printout $i in $file" printouts_are "$file" "$i"
  done
  qv_keys Escape
  qv_wait_for "Press ENTER to view next or previous lottery results"
  qv_keys Escape
  qv_wait_text 31 5 "MAIN MENU"
  qv_keys Escape Enter
  qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
}

# The print queue's job, for comparison.
qv_start PATH="$QV_TMP/bin:$PATH"
print_results 1 "$QV_TMP/printed"
qv_expect "the print queue got the printout" test -s "$QV_TMP/printed"
header=$(printf 'Quorvane version 2.0\r\n\r\nLOTTERY RESULTS in file LOTTO649.TXT\r\n\r\n')
qv_expect_eq "the printer job's frame" "$header" "$(head -c ${#header} "$QV_TMP/printed")"
mv "$QV_TMP/printed" "$QV_TMP/job"

# --print-to: two printouts appended after what the file held, and nothing for lp.
printf 'kept\n' >"$QV_TMP/paper.txt"
printf '#!/bin/sh\nexec %q --print-to %q "$@"\n' "$real" "$QV_TMP/paper.txt" >"$QV_TMP/with-print-to"
chmod +x "$QV_TMP/with-print-to"
QV_BIN=$QV_TMP/with-print-to
qv_start PATH="$QV_TMP/bin:$PATH"
print_results 2 "$QV_TMP/paper.txt"
{ printf 'kept\n'; cat "$QV_TMP/job" "$QV_TMP/job"; } >"$QV_TMP/expected"
qv_expect "--print-to: the file holds the same jobs, appended" cmp "$QV_TMP/expected" "$QV_TMP/paper.txt"
qv_expect "--print-to: lp was not called" test ! -e "$QV_TMP/printed"

# QUORVANE_PRINT_TO does the same, in a file it creates.
QV_BIN=$real
qv_start PATH="$QV_TMP/bin:$PATH" QUORVANE_PRINT_TO="$QV_TMP/env.txt"
print_results 1 "$QV_TMP/env.txt"
qv_expect "QUORVANE_PRINT_TO: the file holds the job" cmp "$QV_TMP/job" "$QV_TMP/env.txt"
qv_expect "QUORVANE_PRINT_TO: lp was not called" test ! -e "$QV_TMP/printed"
qv_done
