# End-to-end test library: runs the real binary in tmux at exactly 80 x 25, sends keys, reads back
# the characters and colours on the screen, the exit status and the files it wrote.
# Plain bash, tmux and POSIX awk, so it runs on a fresh Debian machine.
#
# A test script (CTest runs `bash test_x.sh /path/to/quorvane`):
#
#   source "$(dirname "$0")/lib.sh"
#   qv_init "$1"
#   qv_fixture "$QV_SOURCE_DIR/tests/data/results.txt" # optional: files for the working dir
#   qv_start                                           # or: qv_start NO_COLOR=1 TERM=screen
#   qv_wait_for "Press any key to start"
#   qv_keys x
#   qv_wait_for "MAIN MENU"
#   qv_expect_eq "highlight" "15 2" "$(qv_colour 16 10)"
#   qv_keys Escape Enter
#   qv_expect_eq "exit status" 0 "$(qv_wait_exit)"
#   qv_done
#
# Screen positions are 1-based (column, row), as the program names them. Colours are text-mode
# numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8..15 the
# bright forms). A blank looks the same in any text colour and the program draws blanks in
# whichever text colour costs the fewest bytes, so check only the background of a blank cell.
# Checks with qv_expect_* go on after a failure and qv_done reports them all; the
# waits (qv_wait_*) stop the test at once, showing the screen, when their time runs out.
#
# Traps of tmux 3.3a this library avoids: no config file (-f /dev/null; `window-size manual` in one
# makes the server exit), the size from `new-session -x 80 -y 25` checked with display; no
# `capture-pane -J` (rows are read with -p -e -N, padded to 80, the colour state carried across
# rows); a pause after Escape (else it glues to the next keys: Escape O P is F1); the exit status
# comes from a wrapper script, not from remain-on-exit (whose "Pane is dead" line scrolls).

QV_TIMEOUT=${QV_TIMEOUT:-15}   # seconds any wait may take (sanitizer builds start slowly)
QV_FAILURES=0
QV_RUNS=0

# qv_init BINARY: a fresh temporary directory (the working directory is $QV_WORK) and the cleanup.
qv_init() {
  QV_BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  [ -x "$QV_BIN" ] || { echo "FAIL: no binary at '$1'" >&2; exit 1; }
  command -v tmux >/dev/null || { echo "FAIL: tmux is not installed (bash scripts/setup.sh)" >&2; exit 1; }
  QV_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qv-e2e.XXXXXX")
  QV_WORK=$QV_TMP/work
  mkdir -p "$QV_WORK"
  QV_SOCK=
  trap qv__cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

qv__cleanup() {
  local status=$?
  [ -n "$QV_SOCK" ] && tmux -L "$QV_SOCK" kill-server 2>/dev/null
  [ -n "$QV_TMP" ] && rm -rf "$QV_TMP"
  exit $status
}

# qv_fake_printer: puts an `lp` that keeps every job it is given (appended to $QV_TMP/printed)
# into $QV_TMP/bin; start the program with qv_start PATH="$QV_TMP/bin:$PATH" to print to it.
qv_fake_printer() {
  mkdir -p "$QV_TMP/bin"
  printf '#!/bin/sh\ncat >>"%s"\n' "$QV_TMP/printed" >"$QV_TMP/bin/lp"
  chmod +x "$QV_TMP/bin/lp"
}

# qv_fixture FILE...: copies files into the working directory (before qv_start).
qv_fixture() { cp -- "$@" "$QV_WORK/"; }

# qv_start [VAR=value...]: starts the binary in a new tmux server of its own, in $QV_WORK, with a
# clean environment (UTF-8, no NO_COLOR, ESCDELAY, LINES or COLUMNS from outside) plus the given
# variables. Everything the program writes to the terminal is also kept (see qv_bells).
# QV_PRELUDE, if set, is shell text run in the terminal just before the program (for instance to
# leave lines on the normal screen). QV_SIZE (80x25 unless set) is the size of the terminal.
qv_start() {
  [ -n "$QV_SOCK" ] && qv_stop
  QV_RUNS=$((QV_RUNS + 1))
  QV_RUN=$QV_TMP/run$QV_RUNS
  QV_SOCK=qv-$$-$QV_RUNS-$RANDOM
  mkdir -p "$QV_RUN"
  local assignments="" a
  for a in "$@"; do assignments+=" $(printf '%q' "$a")"; done
  cat >"$QV_RUN/wrapper" <<EOF
cd $(printf '%q' "$QV_WORK") || exit 99
unset NO_COLOR ESCDELAY LINES COLUMNS TMUX
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export LSAN_OPTIONS=$(printf '%q' "${LSAN_OPTIONS:-}")
while [ ! -e "$QV_RUN/go" ]; do sleep 0.02; done
${QV_PRELUDE:-}
stty -g >"$QV_RUN/stty.before" 2>/dev/null
( echo \$BASHPID >"$QV_RUN/pid"; exec env$assignments $(printf '%q' "$QV_BIN") ) 2>"$QV_RUN/stderr"
echo \$? >"$QV_RUN/status.tmp"
stty -g >"$QV_RUN/stty.after" 2>/dev/null
mv "$QV_RUN/status.tmp" "$QV_RUN/status"
exec sleep 100000
EOF
  local want=${QV_SIZE:-80x25} size
  env -u TMUX LC_ALL=C.UTF-8 tmux -u -L "$QV_SOCK" -f /dev/null \
    new-session -d -s qv -x "${want%x*}" -y "${want#*x}" "bash $QV_RUN/wrapper" ||
    qv_die "tmux could not start a session"
  size=$(tmux -L "$QV_SOCK" display -p -t qv '#{pane_width}x#{pane_height}')
  [ "$size" = "$want" ] || qv_die "the tmux pane is $size, not $want"
  : >"$QV_RUN/output"
  tmux -L "$QV_SOCK" pipe-pane -t qv -O "cat >>$(printf '%q' "$QV_RUN/output")"
  touch "$QV_RUN/go"
  qv__poll qv__started || qv_die "the program did not start"
}

qv__started() { [ -s "$QV_RUN/pid" ]; }

# qv_stop: ends the tmux server of the current run (qv_start and the cleanup do it on their own).
qv_stop() {
  tmux -L "$QV_SOCK" kill-server 2>/dev/null
  QV_SOCK=
}

# qv_keys KEY...: tmux key names (Down, Enter, Escape, C-c, F1, x ...), one key press each.
qv_keys() {
  local k
  for k in "$@"; do
    tmux -L "$QV_SOCK" send-keys -t qv "$k"
    case $k in Escape | Esc | C-\[) sleep 0.15 ;; esac
  done
}

# qv_type TEXT: the characters of TEXT as typed.
qv_type() { tmux -L "$QV_SOCK" send-keys -t qv -l -- "$1"; }

# qv_resize WIDTH HEIGHT: the terminal window changes size.
qv_resize() { tmux -L "$QV_SOCK" resize-window -t qv -x "$1" -y "$2"; }

# qv_screen: the screen as plain text, for messages.
qv_screen() { tmux -L "$QV_SOCK" capture-pane -p -t qv; }

# The screen as one line per cell: "row column fg bg attributes character", fg and bg as
# text-mode numbers or d (the terminal's own colour), attributes a set of letters
# (b bold, f faint, k blink, r reverse, u underline, i invisible) or -. Characters of the
# terminal's line-drawing set (between SO and SI in tmux's capture) are given as the Unicode
# lines they show.
qv__cells() {
  tmux -L "$QV_SOCK" capture-pane -p -e -N -t qv | LC_ALL=C awk '
    BEGIN {
      split("0 4 2 6 1 5 3 7", tm, " ")
      so = sprintf("%c", 14); si = sprintf("%c", 15); acs = 0
      split("j k l m n q t u v w x a 0", acsKeys, " ")
      split("\342\224\230 \342\224\220 \342\224\214 \342\224\224 \342\224\274 \342\224\200 \342\224\234 \342\224\244 \342\224\264 \342\224\254 \342\224\202 \342\226\222 \342\226\210", acsLines, " ")
      for (n = 1; n <= 13; n++) acsMap[acsKeys[n]] = acsLines[n]
      for (n = 128; n < 192; n++) cont = cont sprintf("%c", n)
      finals = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
      reset()
    }
    function reset() { fg = "d"; bg = "d"; bold = faint = blink = rev = ul = inv = 0 }
    function colour(n) { return tm[n % 8 + 1] + (n >= 8 ? 8 : 0) }
    function sgr(params,    p, k, i, v, c) {
      k = split(params, p, ";")
      if (k == 0) { reset(); return }
      for (i = 1; i <= k; i++) {
        v = p[i]
        if (v == "" || v == 0) reset()
        else if (v == 1) bold = 1
        else if (v == 2) faint = 1
        else if (v ~ /^4(:[1-5])?$/) ul = 1
        else if (v == "4:0" || v == 24) ul = 0
        else if (v == 5 || v == 6) blink = 1
        else if (v == 7) rev = 1
        else if (v == 8) inv = 1
        else if (v == 22) bold = faint = 0
        else if (v == 25) blink = 0
        else if (v == 27) rev = 0
        else if (v == 28) inv = 0
        else if (v >= 30 && v <= 37) fg = colour(v - 30)
        else if (v == 39) fg = "d"
        else if (v >= 40 && v <= 47) bg = colour(v - 40)
        else if (v == 49) bg = "d"
        else if (v >= 90 && v <= 97) fg = colour(v - 90 + 8)
        else if (v >= 100 && v <= 107) bg = colour(v - 100 + 8)
        else if (v == 38 || v == 48) {
          if (p[i + 1] == 5) { c = (p[i + 2] < 16) ? colour(p[i + 2]) : "x" p[i + 2]; i += 2 }
          else { c = "rgb"; i += 4 }
          if (v == 38) fg = c; else bg = c
        }
      }
    }
    function attrs(    a) {
      a = (bold ? "b" : "") (faint ? "f" : "") (blink ? "k" : "") (rev ? "r" : "") (ul ? "u" : "") (inv ? "i" : "")
      return a == "" ? "-" : a
    }
    function cell(ch) {
      if (col >= 80) return
      col++
      if (acs && (ch in acsMap)) ch = acsMap[ch]
      out[col] = NR " " col " " fg " " bg " " attrs() " " ch
    }
    NR <= 25 {
      col = 0
      line = $0
      n = length(line)
      for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (c == so) acs = 1
        else if (c == si) acs = 0
        else if (c == "\033" && substr(line, i + 1, 1) == "[") {
          j = i + 2
          while (j <= n && index(finals, substr(line, j, 1)) == 0) j++
          if (substr(line, j, 1) == "m") sgr(substr(line, i + 2, j - i - 2))
          i = j
        } else if (index(cont, c) > 0 && col > 0) {
          out[col] = out[col] c
        } else {
          cell(c)
        }
      }
      # Cells tmux leaves out (never written, or erased) keep the default colours.
      while (col < 80) { col++; out[col] = NR " " col " d d -  " }
      for (k = 1; k <= 80; k++) print out[k]
    }'
}

# qv_row ROW: the 80 characters of a screen row.
qv_row() { qv_text 1 "$1" 80; }

# qv_text COLUMN ROW LENGTH: LENGTH characters of a row from COLUMN on.
qv_text() {
  qv__cells | LC_ALL=C awk -v r="$2" -v c="$1" -v n="$3" '
    $1 == r && $2 >= c && $2 < c + n {
      # the character is whatever follows the fifth field and its blank (it may itself be a blank)
      line = $0
      for (f = 1; f <= 5; f++) line = substr(line, index(line, " ") + 1)
      t = t line
    }
    END { printf "%s\n", t }'
}

# qv_cell COLUMN ROW: "fg bg attributes" of a cell exactly as the terminal holds it.
qv_cell() { qv__cells | LC_ALL=C awk -v r="$2" -v c="$1" '$1 == r && $2 == c { print $3, $4, $5 }'; }

# qv_colour COLUMN ROW: "fg bg" of a cell as text-mode colours the way a user sees them: bold
# brightens colours 0..7 (terminals of eight colours show bright text so), the terminal's own
# colours count as light grey (7) on black (0).
qv_colour() {
  qv__cells | LC_ALL=C awk -v r="$2" -v c="$1" '$1 == r && $2 == c {
    f = ($3 == "d") ? 7 : $3; b = ($4 == "d") ? 0 : $4
    if ($5 ~ /b/ && f < 8) f += 8
    print f, b }'
}

# qv_colours_used: every distinct "fg bg" pair of the raw cells on the screen, one per line.
qv_colours_used() { qv__cells | awk '{ print $3, $4 }' | sort -u; }

# qv_cursor: "column row" of the terminal cursor.
qv_cursor() {
  tmux -L "$QV_SOCK" display -p -t qv '#{cursor_x} #{cursor_y}' | awk '{ print $1 + 1, $2 + 1 }'
}

# qv_alternate_screen: 1 while the program has the full-screen (alternate) screen, else 0.
qv_alternate_screen() { tmux -L "$QV_SOCK" display -p -t qv '#{alternate_on}'; }

# qv_keypad_mode: 1 while the terminal sends application cursor keys (set by the program).
qv_keypad_mode() { tmux -L "$QV_SOCK" display -p -t qv '#{keypad_cursor_flag}'; }

# qv_bells: how many times the program has rung the terminal bell so far.
qv_bells() { LC_ALL=C tr -cd '\007' <"$QV_RUN/output" | wc -c | tr -d ' '; }

# qv_output_has TEXT: true when the program has written TEXT (printf escapes allowed) to the terminal.
qv_output_has() { LC_ALL=C grep -qF -- "$(printf '%b' "$1")" "$QV_RUN/output"; }

# qv_output_size: bytes the program has written to the terminal so far.
qv_output_size() { wc -c <"$QV_RUN/output" | tr -d ' '; }

# qv_pid: the process id of the program; qv_signal SIGNAL sends it a signal.
qv_pid() { cat "$QV_RUN/pid"; }
qv_signal() { kill -s "$1" "$(qv_pid)"; }

# qv_running: true while the program has not ended.
qv_running() { [ ! -e "$QV_RUN/status" ]; }

# qv_wait_exit: waits for the program to end and prints its exit status (128 + n: signal n).
qv_wait_exit() {
  qv__poll qv__ended || qv_die "the program did not end"
  cat "$QV_RUN/status"
}
qv__ended() { [ -e "$QV_RUN/status" ]; }

# qv_stderr: what the program wrote to its standard error.
qv_stderr() { cat "$QV_RUN/stderr" 2>/dev/null; }

# qv_terminal_modes_restored: true when the terminal modes (stty) after the end equal those before.
qv_terminal_modes_restored() { cmp -s "$QV_RUN/stty.before" "$QV_RUN/stty.after"; }

# qv_wait_for TEXT: waits until TEXT is on the screen. qv_wait_gone TEXT: until it is not.
qv_wait_for() { qv_wait_until "'$1' on the screen" qv__shows "$1"; }

# qv_command OUT ARGS...: the next qv_start runs `quorvane ARGS...` in the terminal, its standard
# output going to the file OUT and its standard error to the terminal (where progress lines show).
qv_command() {
  local out=$1
  shift
  : "${QV_PROGRAM:=$QV_BIN}"
  {
    printf '#!/bin/sh\nexec %q' "$QV_PROGRAM"
    printf ' %q' "$@"
    printf ' >%q 2>/dev/tty\n' "$out"
  } >"$QV_TMP/run-command"
  chmod +x "$QV_TMP/run-command"
  QV_BIN=$QV_TMP/run-command
}

# From the title screen to the past results window of the working file already loaded.
qv_open_past_results() {
  qv_wait_for "Press any key to start"
  qv_keys Enter
  qv_wait_for "MAIN MENU"
  qv_keys Enter
  qv_wait_for "FILE MENU"
  qv_keys Down
  qv_wait_for "Press ENTER to view next or previous lottery results"
  qv_keys Enter
  qv_wait_for "Press ESC to return to the FILE MENU"
}
qv_wait_gone() { qv_wait_until "'$1' gone from the screen" qv__hides "$1"; }
qv__shows() { qv_screen | grep -qF -- "$1"; }
qv__hides() { ! qv__shows "$1"; }

# qv_wait_text COLUMN ROW TEXT: waits until the screen holds TEXT at that position.
qv_wait_text() { qv_wait_until "'$3' at column $1 of row $2" qv__text_is "$@"; }
qv__text_is() { [ "$(qv_text "$1" "$2" "${#3}")" = "$3" ]; }

# qv_wait_colour COLUMN ROW "FG BG": waits until the cell shows those colours (as qv_colour).
qv_wait_colour() { qv_wait_until "colours '$3' at column $1 of row $2" qv__colour_is "$@"; }
qv__colour_is() { [ "$(qv_colour "$1" "$2")" = "$3" ]; }

# qv_wait_until DESCRIPTION COMMAND...: waits until the command succeeds; stops the test when the
# time runs out or the program has ended meanwhile.
qv_wait_until() {
  local what=$1
  shift
  qv__poll "$@" && return 0
  "$@" && return 0
  qv_die "timed out waiting for $what"
}

# Runs a command every 50 ms until it succeeds (0) or QV_TIMEOUT passes (1).
qv__poll() {
  local deadline=$((${EPOCHREALTIME//[.,]/} / 1000 + QV_TIMEOUT * 1000))
  while ! "$@"; do
    [ $((${EPOCHREALTIME//[.,]/} / 1000)) -ge $deadline ] && return 1
    sleep 0.05
  done
}

# qv_expect_eq WHAT EXPECTED ACTUAL: a check; failures are listed and make the test fail.
qv_expect_eq() {
  if [ "$2" != "$3" ]; then
    QV_FAILURES=$((QV_FAILURES + 1))
    printf 'FAIL: %s\n  expected: [%s]\n  actual:   [%s]\n' "$1" "$2" "$3" >&2
  fi
}

# qv_expect WHAT COMMAND...: a check that the command succeeds.
qv_expect() {
  local what=$1
  shift
  "$@" || { QV_FAILURES=$((QV_FAILURES + 1)); printf 'FAIL: %s\n' "$what" >&2; }
}

# qv_die MESSAGE: stops the test, showing the screen, the exit status and standard error.
qv_die() {
  echo "FAIL: $1" >&2
  if [ -n "$QV_SOCK" ]; then
    echo "--- screen ---" >&2
    qv_screen >&2 2>/dev/null
  fi
  if [ -n "$QV_RUN" ]; then
    [ -e "$QV_RUN/status" ] && echo "--- the program ended with status $(cat "$QV_RUN/status")" >&2
    [ -s "$QV_RUN/stderr" ] && { echo "--- stderr ---" >&2; cat "$QV_RUN/stderr" >&2; }
  fi
  exit 1
}

# qv_done: ends the test, failing it if any check failed or the program reported sanitizer errors.
qv_done() {
  if [ -n "$QV_RUN" ] && grep -q "Sanitizer" "$QV_TMP"/run*/stderr 2>/dev/null; then
    QV_FAILURES=$((QV_FAILURES + 1))
    echo "FAIL: the sanitizers reported errors:" >&2
    cat "$QV_TMP"/run*/stderr >&2
  fi
  if [ "$QV_FAILURES" -gt 0 ]; then
    echo "$QV_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "PASS"
  exit 0
}
