# quorvane wheel --optimise in a terminal: a progress line on standard error while it searches, and
# Ctrl-C ending the search with the best wheel found so far printed, which then holds its guarantee,
# and exit status 130; the summary of the search goes to the terminal, standard output is the wheel.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# 4-if-6 on 18 numbers: the search cannot reach its lower bound, so it runs until Ctrl-C.
qv_command "$QV_TMP/wheel" wheel --pick 6 --guarantee 4 --optimise=120 --threads 2 1-18

qv_start
QV_TIMEOUT=60 qv_wait_for "tickets now"
qv_keys C-c
qv_expect_eq "Ctrl-C keeps the best wheel: exit status 130" 130 "$(qv_wait_exit)"
qv_expect "the summary names the plain wheel on the terminal" grep -q "Plain wheel 42 tickets, optimised [0-9]* tickets, lower bound" "$QV_RUN/output"
qv_expect "standard output is a wheel.lot: its heading first" grep -q "^   Wheel 18 numbers to pick 6, guarantee 4" <(head -n 1 "$QV_TMP/wheel")
qv_expect "no summary in the wheel" test "$(grep -c 'Plain wheel' "$QV_TMP/wheel")" = 0
qv_expect "LF line ends" test "$(grep -c $'\r' "$QV_TMP/wheel")" = 0
qv_expect "the run says it was interrupted" grep -q ", interrupted" "$QV_TMP/wheel"
qv_expect "the printed wheel passes the exact check" "$QV_PROGRAM" check "$QV_TMP/wheel"

# --quiet: no progress line; a short search ends by itself.
qv_command "$QV_TMP/wheel" wheel --pick 6 --guarantee 4 --optimise=1 --quiet --threads 2 1-12
qv_start
qv_expect_eq "a whole search: exit status 0" 0 "$(qv_wait_exit)"
qv_expect "no progress line with --quiet" test "$(grep -c 'tickets now' "$QV_RUN/output")" = 0
qv_expect "the wheel of 12 numbers" grep -q "^   Wheel 12 numbers to pick 6, guarantee 4" "$QV_TMP/wheel"
qv_done
