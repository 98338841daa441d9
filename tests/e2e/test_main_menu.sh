# The main menu: its layout, the highlight white on green over the blue work area, and the keys
# that move the highlight, drawn both on terminals of sixteen colours and of eight (bright = bold).
source "$(dirname "$0")/lib.sh"
qv_init "$1"

entry_column=(0 16 19 22 25 28)
entry_row=(0 10 12 14 16 18)
entry_text=(- "1. Load/Create Working File" "2. Lottery Analysis/Predictions" "3. Quorvane's Wheeling System"
  "4. Introduction/Instructions" "5. Going to play lotto!")

# Checks that entry $1 is highlighted and the others are not.
expect_highlight() {
  local k
  qv_wait_colour "${entry_column[$1]}" "${entry_row[$1]}" "15 2"
  for k in 1 2 3 4 5; do
    local want="7 1"
    [ "$k" = "$1" ] && want="15 2"
    qv_expect_eq "$2: entry $k colours (first and last letter)" "$want $want" \
      "$(qv_colour "${entry_column[$k]}" "${entry_row[$k]}") $(qv_colour $((entry_column[k] + ${#entry_text[k]} - 1)) "${entry_row[$k]}")"
  done
}

# The third run: a locale without UTF-8 gets the terminal's own line-drawing set, which has single
# lines only.
for setting in TERM=tmux-256color TERM=screen LC_ALL=C; do
  term=$setting
  qv_start LANG=C $setting
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"

  qv_expect_eq "$term: title line" "$(printf '%-80s' 'Quorvane version 2.0')" "$(qv_row 1)"
  qv_expect_eq "$term: title line in cyan on black" "3 0" "$(qv_colour 1 1)"
  if [ "$term" = LC_ALL=C ]; then
    qv_expect_eq "$term: frame top" "┌$(printf '─%.0s' $(seq 78))┐" "$(qv_row 2)"
    qv_expect_eq "$term: frame bottom" "└$(printf '─%.0s' $(seq 78))┘" "$(qv_row 23)"
    qv_expect_eq "$term: frame sides" "│ │" "$(qv_text 1 12 1) $(qv_text 80 12 1)"
    qv_expect "$term: line drawing, not UTF-8" qv_output_has '\016'
    qv_expect "$term: no UTF-8 frame" eval '! qv_output_has "\342\225"'
  else
    qv_expect_eq "$term: frame top" "╔$(printf '═%.0s' $(seq 78))╗" "$(qv_row 2)"
    qv_expect_eq "$term: frame bottom" "╚$(printf '═%.0s' $(seq 78))╝" "$(qv_row 23)"
    qv_expect_eq "$term: frame sides" "║ ║" "$(qv_text 1 12 1) $(qv_text 80 12 1)"
  fi
  qv_expect_eq "$term: label box" "┌───────────┐│ MAIN MENU │└───────────┘" \
    "$(qv_text 29 4 13)$(qv_text 29 5 13)$(qv_text 29 6 13)"
  for k in 1 2 3 4 5; do
    qv_expect_eq "$term: entry $k" "${entry_text[$k]}" \
      "$(qv_text "${entry_column[$k]}" "${entry_row[$k]}" ${#entry_text[k]})"
  done
  qv_expect_eq "$term: the frame white on blue" "15 1" "$(qv_colour 1 2)"
  qv_expect_eq "$term: the work area blue" "1" "$(qv_colour 40 20 | cut -d' ' -f2)"
  qv_expect_eq "$term: the work area blue beside the entries" "1" "$(qv_colour 44 10 | cut -d' ' -f2)"
  qv_expect_eq "$term: rows 24 and 25 black and empty" "$(printf '%160s' '')" "$(qv_row 24)$(qv_row 25)"
  qv_expect_eq "$term: row 25 black" "0" "$(qv_colour 40 25 | cut -d' ' -f2)"
  expect_highlight 1 "$term: at the start"
  # The two ways of showing bright colours: colour 15 itself, or colour 7 in bold.
  raw=$(qv_cell 16 10)
  [ $term = TERM=screen ] && qv_expect_eq "$term: eight colours, bright in bold" "7 2 b" "$raw"
  [ $term = TERM=tmux-256color ] && qv_expect_eq "$term: sixteen colours" "15 2 -" "$raw"

  qv_keys Down
  expect_highlight 2 "$term: Down"
  qv_keys Down Down
  expect_highlight 4 "$term: Down twice more"
  qv_keys Up
  expect_highlight 3 "$term: Up"
  qv_keys End
  expect_highlight 5 "$term: End"
  qv_keys Down
  sleep 0.2
  expect_highlight 5 "$term: Down on the last entry"
  qv_keys Home
  expect_highlight 1 "$term: Home"
  qv_keys Up
  sleep 0.2
  expect_highlight 1 "$term: Up on the first entry"
  qv_keys 4
  expect_highlight 4 "$term: a digit"
  qv_keys PageUp PageDown Left Right F1 Insert Delete
  sleep 0.2
  expect_highlight 4 "$term: keys the menu does not know"
  qv_expect "$term: the program goes on" qv_running
done
qv_done
