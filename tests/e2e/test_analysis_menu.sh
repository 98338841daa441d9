# The ANALYSIS MENU from the real program: main-menu entry 2 refuses without a working file and
# with fewer than 5 drawings; with a sample file it analyses, pages the results with PgDn and End,
# shows the ratings and the hit dates, and prints the ratings through lp.
source "$(dirname "$0")/lib.sh"
qv_init "$1"

# True when the screen does not show the text.
screen_lacks() { ! qv_screen | grep -qF -- "$1"; }

# Starts the program and opens main-menu entry 2.
open_analysis() {
  qv_start
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"
  qv_keys Down Enter
}

# Checks that message $1 stands on row 25 in light red and that the main menu comes back.
expect_refusal() {
  local message=$1 what=$2
  qv_wait_for "$message"
  qv_expect_eq "$what: the message on row 25" "$message" "$(qv_row 25 | sed 's/^ *//; s/ *$//')"
  qv_expect_eq "$what: the message in light red" "12 0" "$(qv_colour 30 25)"
  qv_expect "$what: the menu is not drawn" screen_lacks "ANALYSIS MENU"
  # The message stays for its pause of two seconds; then the main menu is drawn again.
  qv_wait_gone "$message"
  qv_wait_for "MAIN MENU"
  qv_expect "$what: still no analysis menu" screen_lacks "ANALYSIS MENU"
  qv_keys Escape Enter
  qv_expect_eq "$what: exit status" 0 "$(qv_wait_exit)"
}

open_analysis
expect_refusal "File Not Selected! Please Load or Create File" "no working file"

# A remembered working file of four drawings: too few to analyse.
printf '1/1/93 1 2 3 4 5 6\r\n1/8/93 7 8 9 10 11 12\r\n1/15/93 13 14 15 16 17 18\r\n1/22/93 19 20 21 22 23 24\r\n' \
  >"$QV_WORK/FOUR.TXT"
printf 'FOUR.TXT    2410312N' >"$QV_WORK/quorvane.cfg"
open_analysis
expect_refusal "Not Enough Data! Please Update or Choose Another File" "four drawings"

# A sample file remembered by the configuration: 180 drawings of a 6/49 lotto.
qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"
printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
dates=($(awk '{ print $1 }' "$QV_WORK/LOTTO649.TXT"))
# A printer that keeps what it is given.
qv_fake_printer

qv_start PATH="$QV_TMP/bin:$PATH"
qv_wait_for "Press any key to start"
qv_keys Enter
qv_wait_for "MAIN MENU"
qv_keys Down Enter
qv_wait_text 31 4 "ANALYSIS MENU"
items=("Analyze Methods " "Display Ratings " "Display Hit Dates" "Choose Methods  " "Predict!        "
  "Options          " "Exit           ")
for k in 1 2 3 4 5 6 7; do
  qv_expect_eq "item $k" "${items[k - 1]}" "$(qv_text 3 $((6 + 2 * k)) ${#items[k - 1]})"
  want="11 1"
  [ $k = 1 ] && want="15 4"
  qv_expect_eq "item $k colours" "$want" "$(qv_colour 3 $((6 + 2 * k)))"
done
qv_expect_eq "the menu's status line" "Keys: ↑↓ ENTER TAB ESC" "$(qv_text 58 24 22)"
qv_wait_for "Press ENTER to analyze different methods against past lotteries"
qv_expect_eq "the introduction" " This option checks hundreds of different statistic" "$(qv_text 22 7 51)"

# ENTER analyses (a sanitizer build takes its time); the preview then shows the results.
qv_keys Enter
QV_TIMEOUT=90 qv_wait_for "Press ENTER to review analyzed methods"
[ -f "$QV_WORK/analysis.lot" ] || qv_die "no analysis.lot"
lines=$(wc -l <"$QV_WORK/analysis.lot" | tr -d ' ')

# The colour of a line of analysis.lot: that of its highest "Hit 2".."Hit 9", else light grey.
hit_colour=(7 7 15 14 6 1 4 12 12 12)
line_colour() {
  local n colour=7
  for n in 2 3 4 5 6 7 8 9; do
    case $1 in *"Hit $n"*) colour=${hit_colour[n]} ;; esac
  done
  echo "$colour"
}
# expect_page TOP WHAT: rows 6..22 show analysis.lot from line TOP, each line padded to 54 columns
# and in its colour on black.
expect_page() {
  local r line lead
  for r in $(seq 0 16); do
    line=$(awk -v n=$(($1 + r)) 'NR == n { sub(/\r$/, ""); print; exit }' "$QV_WORK/analysis.lot")
    qv_expect_eq "$2: row $((6 + r))" "$(printf '%-54.54s' "$line")" "$(qv_text 22 $((6 + r)) 54)"
    # The colour shows in the line's first character that is not a blank.
    lead=${line%%[! ]*}
    [ -n "${line// /}" ] && qv_expect_eq "$2: colour of row $((6 + r))" "$(line_colour "$line") 0" \
      "$(qv_colour $((22 + ${#lead})) $((6 + r)))"
  done
}
expect_page 1 "preview"

qv_keys Enter
qv_wait_for "Press ESC to return to the ANALYSIS MENU"
qv_expect_eq "the window's status line" "CTRL+P to Print" "$(qv_text 1 24 15)"
top=$((1 + 34 <= lines ? 18 : lines - 16))
[ $top -lt 1 ] && top=1
qv_keys PageDown
[ $top -gt 1 ] && qv_wait_text 22 6 "$(awk -v n=$top 'NR == n { sub(/\r$/, ""); print; exit }' "$QV_WORK/analysis.lot")"
expect_page $top "PgDn"
top=$((lines - 16))
[ $top -lt 1 ] && top=1
qv_keys End
[ $top -gt 1 ] && qv_wait_text 22 6 "$(awk -v n=$top 'NR == n { sub(/\r$/, ""); print; exit }' "$QV_WORK/analysis.lot")"
expect_page $top "End"
qv_keys Escape
qv_wait_for "Press ENTER to review analyzed methods"

# The ratings: what the window shows is what the printout lists first.
qv_keys Down
qv_wait_for "Press ENTER to review methods ratings"
qv_keys Enter
qv_wait_for "Press ESC to return to the ANALYSIS MENU"
shown=$(for r in $(seq 6 22); do qv_text 24 $r 27; done | grep -v '^ *$')
qv_keys C-p
qv_wait_until "the printout" test -s "$QV_TMP/printed"
header=$(printf 'Quorvane version 2.0\r\n\r\nMETHODS RATINGS for file LOTTO649.TXT\r\n\r\n')
qv_expect_eq "the printout's title" "$header" "$(head -c ${#header} "$QV_TMP/printed")"
qv_expect_eq "the printout ends with two empty lines" "0d0a0d0a" "$(tail -c 4 "$QV_TMP/printed" | od -An -tx1 | tr -d ' \n')"
body=$(tail -n +5 "$QV_TMP/printed" | tr -d '\r' | grep -v '^$')
qv_expect_eq "the window shows the first rating lines" "$shown" "$(head -n 17 <<<"$body")"
qv_expect_eq "every printed line is a rating line" "" \
  "$(grep -Ev '^ Method #[A-I][0-9][0-9 ] rated [ 0-9][ 0-9]\.[0-9]%   $' <<<"$body")"
qv_keys Escape
qv_wait_for "Press ENTER to review methods ratings"

# The hit dates: drawings 1 and 2 are never hit; PgDn moves by three drawings, End shows the last.
qv_keys Down
qv_wait_for "Press ENTER to review hit dates"
qv_expect_eq "first drawing" "$(printf '%-50s' " ${dates[0]}")" "$(qv_text 23 6 50)"
qv_expect_eq "first drawing's methods" "$(printf '%-50s' '  Hit by: none')" "$(qv_text 23 7 50)"
qv_expect_eq "second drawing" "$(printf '%-50s' " ${dates[1]}")" "$(qv_text 23 8 50)"
qv_expect_eq "second drawing's methods" "$(printf '%-50s' '  Hit by: none')" "$(qv_text 23 9 50)"
qv_keys Enter
qv_wait_for "Press ESC to return to the ANALYSIS MENU"
qv_keys PageDown
qv_wait_text 23 6 " ${dates[3]} "
qv_keys End
qv_wait_text 23 6 " ${dates[-1]} "
qv_expect_eq "the last drawing alone" "$(printf '%50s' '')" "$(qv_text 23 22 50)"
qv_keys Escape
qv_wait_for "Press ENTER to review hit dates"

# ESC leaves the menu; the main menu is drawn again.
qv_keys Escape
qv_wait_text 31 5 "MAIN MENU"
qv_keys Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"

qv_done
