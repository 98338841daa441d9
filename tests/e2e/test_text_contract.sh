# The commands as a script uses them beside grep and diff: LF line ends through a real pipe, --crlf
# the report file's bytes, a working file from a pipe with -, the optimiser's wheel piped straight
# into check with its summary apart, and SIGINT sent by kill ending the search with status 130.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
cd "$QV_WORK" || qv_die "no working directory"
cp "$QV_SOURCE_DIR/tests/data/lotto649_recent40.txt" LOTTO.TXT
golden=$QV_SOURCE_DIR/tests/data/cli/defaults.analysis

"$QV_BIN" analyze LOTTO.TXT >"$QV_TMP/lf" 2>"$QV_TMP/err"
qv_expect_eq "analyze: exit status 0" 0 "$?"
qv_expect_eq "analyze: no CR on standard output" 0 "$(LC_ALL=C tr -cd '\r' <"$QV_TMP/lf" | wc -c | tr -d ' ')"
qv_expect "analyze: the report's lines with LF" cmp -s "$QV_TMP/lf" <(LC_ALL=C sed 's/\r$//' "$golden")
"$QV_BIN" analyze --crlf LOTTO.TXT >"$QV_TMP/crlf"
qv_expect "analyze --crlf: the report file's bytes" cmp -s "$QV_TMP/crlf" "$golden"
qv_expect_eq "a line's last field is what awk sees" "$(LC_ALL=C sed 's/\r$//' "$golden" | awk 'NF { last = $NF } END { print last }')" \
  "$(awk 'NF { last = $NF } END { print last }' "$QV_TMP/lf")"

# - reads the working file from a pipe (a pipe, not a redirected file, on purpose).
# shellcheck disable=SC2002
cat LOTTO.TXT | "$QV_BIN" analyze - >"$QV_TMP/piped" 2>"$QV_TMP/err"
qv_expect_eq "analyze -: exit status 0" 0 "$?"
qv_expect "analyze -: the same report" cmp -s "$QV_TMP/piped" "$QV_TMP/lf"

# The optimised wheel alone on standard output: check reads it from the pipe.
"$QV_BIN" wheel --pick 6 --guarantee 4 --optimise=3600 --rounds 3 --threads 1 1-12 2>"$QV_TMP/summary" |
  "$QV_BIN" check - >"$QV_TMP/check"
qv_expect_eq "wheel | check -: the wheel holds" 0 "$?"
qv_expect "the summary on standard error" grep -q "^Plain wheel 8 tickets, optimised [0-9]* tickets" "$QV_TMP/summary"

# SIGINT by kill, not by the keyboard: the best wheel so far, marked, then status 130.
qv_command "$QV_TMP/wheel" wheel --pick 6 --guarantee 4 --optimise=120 --threads 2 1-18
qv_start
QV_TIMEOUT=60 qv_wait_for "tickets now"
qv_signal INT
qv_expect_eq "SIGINT to wheel: exit status 130" 130 "$(qv_wait_exit)"
qv_expect "the run says it was interrupted" grep -q ", interrupted" "$QV_TMP/wheel"
qv_expect "the printed wheel passes the exact check" "$QV_PROGRAM" check "$QV_TMP/wheel"
qv_done
