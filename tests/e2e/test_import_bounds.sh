# quorvane import on endless, huge and unwritable streams: the reader stops at its bound while
# it reads, a large history is read within a bounded memory, and a failed write is never done.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

history=$QV_SOURCE_DIR/tests/data/import/lotto649-history.csv

# An endless source ends (refused once its first rows are seen, or at the size bound) instead of
# growing without end.
yes 2>/dev/null | "$QV_BIN" import - >"$QV_TMP/out" 2>"$QV_TMP/err"
qv_expect_eq "endless input exit status" 1 "$?"
qv_expect "the refusal named" grep -q "^quorvane import: " "$QV_TMP/err"
{ echo 'Date,N1,N2,N3'; cat /dev/zero; } 2>/dev/null | "$QV_BIN" import - >"$QV_TMP/out" 2>"$QV_TMP/err"
qv_expect_eq "endless row exit status" 1 "$?"
qv_expect "the size bound named" grep -q "quorvane import: cannot read standard input" "$QV_TMP/err"
head -c 300000000 /dev/zero | "$QV_BIN" backtest - >"$QV_TMP/out" 2>"$QV_TMP/err"
qv_expect_eq "zeros to backtest exit status" 1 "$?"

# A full standard output is a failure, never a report of success.
"$QV_BIN" import "$history" >/dev/full 2>"$QV_TMP/err"
qv_expect_eq "full output exit status" 1 "$?"
qv_expect "the failed write named" grep -q "cannot write the standard output" "$QV_TMP/err"
qv_expect "no success reported" bash -c "! grep -q 'drawings,' '$QV_TMP/err'"

# 400,000 rows (about 10 MB) within 160 MB of address space, when the binary runs under such a
# limit at all (a sanitized build reserves far more address space than it uses).
awk 'BEGIN { print "Date,N1,N2,N3,N4,N5,N6"; for (i = 0; i < 400000; i++)
  printf "%04d-%02d-%02d,%d,%d,%d,%d,%d,%d\n", 1900 + int(i / 336) % 190, int(i / 28) % 12 + 1, i % 28 + 1,
    1 + i % 7, 9 + i % 5, 17 + i % 9, 27 + i % 3, 33 + i % 6, 42 + i % 7 }' >"$QV_TMP/big.csv"
if (ulimit -v 160000 && "$QV_BIN" -V >/dev/null 2>&1); then
  (ulimit -v 160000 && "$QV_BIN" import "$QV_TMP/big.csv" >"$QV_TMP/out" 2>"$QV_TMP/err")
  qv_expect_eq "large history within the memory bound" 0 "$?"
  qv_expect_eq "its latest 200" 200 "$(grep -c . "$QV_TMP/out")"
else
  echo "note: the binary does not start under ulimit -v; the memory bound is left to the release build"
fi
qv_done
