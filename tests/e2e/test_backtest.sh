# quorvane backtest in a terminal: a progress line on standard error while it runs, and Ctrl-C
# ending it with the targets done so far reported as interrupted, exit status 130.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# 1,030 fair 6-of-49 drawings, one a day: 1,000 targets of a 30-drawing window.
awk 'BEGIN {
  srand(7); print "Date,Num1,Num2,Num3,Num4,Num5,Num6"
  for (i = 0; i < 1030; i++) {
    n = 0; delete taken; line = sprintf("%04d-%02d-%02d", 1990 + int(i / 336), 1 + int(i / 28) % 12, 1 + i % 28)
    while (n < 6) { v = 1 + int(rand() * 49); if (!(v in taken)) { taken[v] = 1; line = line "," v; n++ } }
    print line
  } }' >"$QV_WORK/history.csv"

qv_command "$QV_TMP/report" backtest --window 30 --threads 1 history.csv

qv_start
QV_TIMEOUT=60 qv_wait_for "of 1000 targets ("
qv_keys C-c
qv_expect_eq "interrupted: exit status 130" 130 "$(qv_wait_exit)"
qv_expect "the report says it was interrupted" grep -q "^Interrupted: [0-9]* of 1000 targets were done; the figures cover only those\.$" "$QV_TMP/report"
done=$(sed -n 's/^Interrupted: \([0-9]*\) of 1000.*/\1/p' "$QV_TMP/report")
qv_expect "some targets were done, not all" test "${done:-0}" -gt 0 -a "${done:-0}" -lt 1000
qv_expect "the summary covers them" grep -q "^a rated method drawn at random  *$done " "$QV_TMP/report"

# --quiet: no progress line; a finished run exits 0.
qv_command "$QV_TMP/report" backtest --quiet --window 30 --targets 3 history.csv
qv_start
qv_expect_eq "a whole run: exit status 0" 0 "$(qv_wait_exit)"
# Everything written to the terminal, not only what is left on it: the progress line is erased.
qv_expect "no progress line with --quiet" test "$(grep -c 'targets (' "$QV_RUN/output")" = 0
qv_expect "the whole run's report" grep -q "^3 targets, " "$QV_TMP/report"
qv_done
