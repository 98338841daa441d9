# Predictions whose combined line is longer than the window: 50 best methods of 24 numbers each.
# The line goes on on the next row with every number in view, and End brings the report's last
# line onto the window's last row.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
# Best 50, 24 numbers per method.
printf 'LOTTO649.TXT4950324N' >"$QV_WORK/quorvane.cfg"

qv_start
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Down Enter
qv_wait_text 31 4 "ANALYSIS MENU"
qv_type 5
qv_wait_for "Press ENTER to analyze different methods against past lotteries"
qv_keys Enter
QV_TIMEOUT=90 qv_wait_for "Press ENTER to review predicted numbers"

combined=$(grep -a -A1 '^By all above methods: ' "$QV_WORK/predict.lot" | tail -n 1 | tr -d '\r')
last=$(tail -n 1 "$QV_WORK/predict.lot" | tr -d '\r')
qv_expect_eq "fifty best methods" 50 "$(grep -ac '^By method ' "$QV_WORK/predict.lot")"
[ "${#combined}" -gt 54 ] || qv_die "the combined line (${#combined} characters) fits the window"

qv_keys Enter
qv_wait_for "Press ESC to return to the ANALYSIS MENU"
qv_keys End
qv_wait_text 22 22 "$last"
# The window's rows 6..22; the combined line's rows follow its heading.
heading_row=$(for r in $(seq 6 22); do
  [ "$(qv_text 22 "$r" 22)" = "By all above methods: " ] && echo "$r"
done)
[ -n "$heading_row" ] || qv_die "no combined heading in view after End"
first=$(qv_text 22 $((heading_row + 1)) 54)
rest=$(qv_text 22 $((heading_row + 2)) 54)
qv_expect_eq "the first 54 characters on one row" "${combined:0:54}" "$first"
qv_expect_eq "the rest on the next row" "${combined:54}" "$(sed 's/ *$//' <<<"$rest") "

qv_keys Escape
qv_wait_for "Press ENTER to review predicted numbers"
qv_keys Escape
qv_wait_for "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
qv_done
