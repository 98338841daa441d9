# Printing from a window: Alt+Q (ESC and Q at once, as terminals send it) prints like CTRL+P; a
# print command that never ends does not hold the program: a termination request ends it at
# once, the terminal given back and the print job killed.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
qv_fixture "$QV_SOURCE_DIR/demo/LOTTO649.TXT"

# Opens the past results window of the working file named in the settings.
open_past_results() {
  printf 'LOTTO649.TXT4910312N' >"$QV_WORK/quorvane.cfg"
  qv_start "$@"
  qv_open_past_results
}

qv_fake_printer
open_past_results PATH="$QV_TMP/bin:$PATH"
qv_keys M-q
qv_wait_until "the printout from Alt+Q" test -s "$QV_TMP/printed"
qv_expect "the printout is the past results" grep -q "LOTTO649.TXT" "$QV_TMP/printed"
qv_expect_eq "the window stays active" "Press ESC to return to the FILE MENU" \
  "$(qv_row 25 | sed 's/^ *//; s/ *$//')"
# ESC alone still leaves the window.
qv_keys Escape
qv_wait_for "Press ENTER to view next or previous lottery results"
qv_keys Escape Escape Enter
qv_expect_eq "exit status" 0 "$(qv_wait_exit)"

# An lp that never ends.
cat >"$QV_TMP/bin/lp" <<LP
#!/bin/sh
echo \$\$ >"$QV_TMP/lp.pid"
exec sleep 1000
LP
open_past_results PATH="$QV_TMP/bin:$PATH"
rm -f "$QV_WORK/quorvane.cfg"
qv_keys C-p
qv_wait_until "the print command started" test -s "$QV_TMP/lp.pid"
sleep 0.3
qv_signal TERM
start=${EPOCHREALTIME//[.,]/}
qv_expect_eq "SIGTERM while printing: ends by the signal" 143 "$(qv_wait_exit)"
took=$(((${EPOCHREALTIME//[.,]/} - start) / 1000))
qv_expect "SIGTERM while printing: at once (took $took ms)" test "$took" -lt 3000
qv_expect_eq "SIGTERM while printing: normal screen again" 0 "$(qv_alternate_screen)"
qv_expect "SIGTERM while printing: terminal modes restored" qv_terminal_modes_restored
# Gone, or a zombie left for whoever inherited it.
gone() { [ ! -e "/proc/$1/stat" ] || [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -c1)" = Z ]; }
qv_wait_until "the print job killed" gone "$(cat "$QV_TMP/lp.pid")"
qv_expect "SIGTERM while printing: settings not saved" test ! -e "$QV_WORK/quorvane.cfg"
qv_done
