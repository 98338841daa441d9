# Predictions from the real program: a sample file remembered by the configuration, methods chosen
# by hand, an option changed, Predict! analysing and predicting, the predictions paged and printed
# through lp.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
last_date=$(tail -n 1 "$QV_WORK/LOTTO649.TXT" | awk '{ print $1 }')
# A printer that keeps what it is given.
qv_fake_printer

qv_start PATH="$QV_TMP/bin:$PATH"
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Down Enter
qv_wait_text 31 4 "ANALYSIS MENU"

# Choose Methods: two best methods and D1 typed into the first slot.
qv_type 4
qv_wait_for "Press ENTER to choose which methods will be used for predictions"
qv_keys Enter
qv_wait_for "ENTER number of best methods to use for predictions"
qv_type 2
qv_keys Enter
qv_wait_text 27 8 "Best: 2 "
qv_keys Down
qv_wait_for "ENTER method to to be used for predictions"
qv_type D1
qv_keys Enter
qv_wait_text 27 10 "Method: D1"
qv_keys Escape

# Options: eight numbers per method.
qv_type 6
qv_wait_for "Press ENTER to change Options"
qv_keys Enter
qv_wait_for "Do you want to see predicted numbers during Analysing Methods?"
qv_keys Down Down
qv_wait_for "Enter amount of numbers to generate by each method"
qv_type 8
qv_keys Enter
qv_wait_text 26 14 "Amount of numbers: 8 "
qv_keys Escape

# Predict!: ENTER analyses first, then predicts; the preview shows predict.lot.
qv_type 5
qv_wait_for "Press ENTER to analyze different methods against past lotteries"
qv_keys Enter
QV_TIMEOUT=90 qv_wait_for "Press ENTER to review predicted numbers"
[ -f "$QV_WORK/predict.lot" ] || qv_die "no predict.lot"
qv_expect_eq "the heading" "Best Numbers for after $last_date" "$(qv_text 22 6 $((23 + ${#last_date})))"
qv_expect_eq "the heading in light grey on black" "7 0" "$(qv_colour 22 6)"
d1_line=$(grep -a '^By method D1: ' "$QV_WORK/predict.lot" | tr -d '\r')
last_numbers=$(tail -n 1 "$QV_WORK/LOTTO649.TXT" | tr -d '\r' | awk '{ printf "%4d%4d%4d%4d%4d%4d", $2, $3, $4, $5, $6, $7 }')
qv_expect_eq "D1 repeats the last drawing first" "By method D1:  $last_numbers" "${d1_line:0:39}"
qv_expect_eq "two best-rated methods, then D1" 3 "$(grep -ac '^By method ' "$QV_WORK/predict.lot")"
qv_expect "a combined list" grep -aq '^By all above methods: ' "$QV_WORK/predict.lot"

# Active: the status line, End, Home, then CTRL+P.
qv_keys Enter
qv_wait_for "Press ESC to return to the ANALYSIS MENU"
qv_expect_eq "the report keys" "CTRL+P to Print" "$(qv_text 1 24 15)"
qv_keys End
qv_keys Home
qv_wait_text 22 6 "Best Numbers for after"
qv_keys C-p
qv_wait_until "the printout" test -s "$QV_TMP/printed"
{ printf 'Quorvane version 2.0\r\n\r\nPREDICTIONS for file LOTTO649.TXT\r\n\r\n'; cat "$QV_WORK/predict.lot"
  printf '\r\n\r\n'; } >"$QV_TMP/expected"
qv_wait_until "the whole printout" cmp -s "$QV_TMP/expected" "$QV_TMP/printed"

qv_keys Escape
qv_wait_for "Press ENTER to review predicted numbers"
qv_keys Escape
qv_wait_for "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_expect_eq "the settings saved" "LOTTO649.TXT492 38 N" "$(cat "$QV_WORK/quorvane.cfg")"
qv_done
