# The commands as an attacker runs them: every command with its output on /dev/full or on a closed
# standard output ends with exit status 1 and says so; a ticket list on standard input without end
# is refused within the limit, under a memory limit too; SIGTERM to the long commands prints what
# was done, marked as interrupted, and ends with status 143; a long terminal type is named cut.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
cd "$QV_WORK" || qv_die "no working directory"
cp "$QV_SOURCE_DIR/tests/data/lotto649_recent40.txt" LOTTO.TXT
printf '1 2 3 4 5 6\n7 8 9 10 11 12\n' >tickets.txt
awk 'BEGIN {
  srand(3); print "Date,Num1,Num2,Num3,Num4,Num5,Num6"
  for (i = 0; i < 400; i++) {
    n = 0; delete taken; line = sprintf("%04d-%02d-%02d", 1990 + int(i / 336), 1 + int(i / 28) % 12, 1 + i % 28)
    while (n < 6) { v = 1 + int(rand() * 49); if (!(v in taken)) { taken[v] = 1; line = line "," v; n++ } }
    print line
  } }' >history.csv

# Each run: its exit status and its standard error, the output going where $1 says.
faulted_runs() {
  local where=$1 args status
  while IFS= read -r args; do
    eval "set -- $args"
    case $where in
      full) "$QV_BIN" "$@" >/dev/full 2>"$QV_TMP/err" ;;
      closed) "$QV_BIN" "$@" >&- 2>"$QV_TMP/err" ;;
    esac
    status=$?
    qv_expect_eq "$where: quorvane $args: exit status 1" 1 "$status"
    qv_expect "$where: quorvane $args: says it" grep -q "cannot write the standard output" "$QV_TMP/err"
  done <<'RUNS'
--version
--help
check --help
analyze LOTTO.TXT
predict --json LOTTO.TXT
wheel --pick 6 --guarantee 4 1-10
wheel --pick 3 --guarantee 2 --optimise=5 --rounds 20 --quiet 1-7
check tickets.txt --working LOTTO.TXT --all
check tickets.txt --draw '1 2 3 4 5 6' --json
backtest --window 30 --targets 3 --quiet history.csv
RUNS
}
faulted_runs full
faulted_runs closed

# Endless standard input: refused at the ticket limit. Under a memory limit where the binary can
# run at all (a sanitizer build reserves more address space than any such limit allows).
endless() { yes '1 2 3 4 5 6' | "$QV_BIN" check - --draw '1 2 3 4 5 6' >"$QV_TMP/out" 2>"$QV_TMP/err"; }
if (ulimit -v 300000 && "$QV_BIN" --version >/dev/null 2>&1); then
  (ulimit -v 300000 && endless)
else
  endless
fi
qv_expect_eq "endless input: exit status 1" 1 "$?"
qv_expect_eq "endless input: the limit named" "quorvane check: cannot read standard input: too large" "$(cat "$QV_TMP/err")"
qv_expect_eq "endless input: nothing printed" "" "$(cat "$QV_TMP/out")"

# A terminal type of 5,000 characters is named cut, with an ellipsis.
long_type=$(printf 'x%.0s' $(seq 5000))
qv_start TERM="$long_type"
qv_expect_eq "a long TERM: exit code 1" 1 "$(qv_wait_exit)"
qv_expect_eq "a long TERM: cut in the message" "quorvane: cannot use the terminal type '$(printf 'x%.0s' $(seq 200))...'" "$(qv_stderr)"

# SIGTERM to the optimiser once it searches: the best wheel so far, marked, then status 143.
qv_command "$QV_TMP/wheel" wheel --pick 6 --guarantee 4 --optimise=120 --threads 2 1-18
qv_start
QV_TIMEOUT=60 qv_wait_for "tickets now"
kill -TERM "$(cat "$QV_RUN/pid")"
qv_expect_eq "SIGTERM to wheel: exit status 143" 143 "$(qv_wait_exit)"
qv_expect "the run says it was interrupted" grep -q ", interrupted" "$QV_TMP/wheel"
qv_expect "the printed wheel passes the exact check" "$QV_PROGRAM" check "$QV_TMP/wheel"

# SIGTERM to the back-test: the targets done so far, marked, then status 143.
qv_command "$QV_TMP/report" backtest --window 30 --threads 1 history.csv
qv_start
QV_TIMEOUT=60 qv_wait_for "of 370 targets ("
kill -TERM "$(cat "$QV_RUN/pid")"
qv_expect_eq "SIGTERM to backtest: exit status 143" 143 "$(qv_wait_exit)"
qv_expect "the report says it was interrupted" grep -q "^Interrupted: [0-9]* of 370 targets were done" "$QV_TMP/report"
qv_done
