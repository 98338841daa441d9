# SIGINT and SIGTERM sent by kill to every kind of command while it works: exit status 130 or 143,
# "quorvane COMMAND: interrupted" on standard error, a standard output that is whole (nothing for
# a command still reading its input, a JSON document that parses, complete lines), and an import
# that writes nothing and lets the folder go.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
cd "$QV_WORK" || qv_die "no working directory"
cp "$QV_SOURCE_DIR/tests/data/analysis_649_200.txt" LOTTO.TXT
awk 'BEGIN {
  srand(11); print "Date,Num1,Num2,Num3,Num4,Num5,Num6"
  for (i = 0; i < 300; i++) {
    n = 0; delete taken; line = sprintf("%04d-%02d-%02d", 1990 + int(i / 336), 1 + int(i / 28) % 12, 1 + i % 28)
    while (n < 6) { v = 1 + int(rand() * 49); if (!(v in taken)) { taken[v] = 1; line = line "," v; n++ } }
    print line
  } }' >history.csv
# Enough tickets that checking them against every drawing takes a while in any build.
awk 'BEGIN {
  srand(5)
  for (i = 0; i < 60000; i++) {
    n = 0; delete taken; line = ""
    while (n < 6) { v = 1 + int(rand() * 49); if (!(v in taken)) { taken[v] = 1; line = line (n ? " " : "") v; n++ } }
    print line
  } }' >tickets.txt
mkfifo feed.fifo

status_of() { case $1 in INT) echo 130 ;; TERM) echo 143 ;; esac; }

# start ARGS...: the command in the background, its output in $QV_TMP/out and $QV_TMP/err.
start() {
  "$QV_BIN" "$@" >"$QV_TMP/out" 2>"$QV_TMP/err" <"${QV_STDIN:-/dev/null}" &
  pid=$!
}

# stop SIGNAL: sends it and waits for the command's end; its status in $status.
stop() {
  kill -"$1" "$pid"
  wait "$pid"
  status=$?
}

waiting_for_data() { grep -q pipe_read "/proc/$pid/wchan" 2>/dev/null; }
has_written() { grep -q "$1" "$QV_TMP/out" 2>/dev/null; }

# While reading: the FIFO held open with part of its input in it, so the command waits for more.
# Each case: the command's name, the FIFO on standard input (stdin) or as an operand (operand),
# the input whose first lines it gets, what the message says after "interrupted", and the
# arguments (feed.fifo where the FIFO goes).
while IFS='|' read -r name how input note args; do
  for signal in INT TERM; do
    exec 3<>feed.fifo
    head -n 5 "$input" >&3
    eval "set -- $args"
    if [ "$how" = stdin ]; then QV_STDIN=feed.fifo start "$@"; else start "$@"; fi
    QV_TIMEOUT=60 qv_wait_until "$name waiting for its input" waiting_for_data
    sleep 0.1
    stop "$signal"
    exec 3>&-
    what="SIG$signal to $name while it reads"
    qv_expect_eq "$what: exit status" "$(status_of "$signal")" "$status"
    qv_expect_eq "$what: says it was interrupted" "quorvane $name: interrupted$note" "$(cat "$QV_TMP/err")"
    qv_expect_eq "$what: nothing printed" "" "$(cat "$QV_TMP/out")"
  done
done <<'CASES'
import|operand|history.csv|: nothing written|import feed.fifo NEW.TXT
analyze|operand|LOTTO.TXT||analyze feed.fifo
predict|stdin|LOTTO.TXT||predict --json -
stats|operand|history.csv||stats --json feed.fifo
check|stdin|tickets.txt||check - --draw '1 2 3 4 5 6'
CASES

# The import left nothing behind: no working file, no temporary, and the folder is free.
qv_expect_eq "an interrupted import: nothing written" "" "$(ls -A | grep -v -x -e LOTTO.TXT -e history.csv -e tickets.txt -e feed.fifo)"
"$QV_BIN" import history.csv NEW.TXT 2>"$QV_TMP/err"
qv_expect_eq "the folder is free again: the next import writes" 0 "$?"
qv_expect "the next import's working file" test -s NEW.TXT

# While working: check --all of many tickets, stopped once its drawings are being written.
for signal in INT TERM; do
  what="SIG$signal to check --all --json"
  start check tickets.txt --working LOTTO.TXT --all --json
  QV_TIMEOUT=60 qv_wait_until "the drawings being written" has_written '"drawings"'
  stop "$signal"
  qv_expect_eq "$what: exit status" "$(status_of "$signal")" "$status"
  qv_expect_eq "$what: the message" "quorvane check: interrupted: the drawings checked so far are printed" "$(cat "$QV_TMP/err")"
  python3 -m json.tool "$QV_TMP/out" >"$QV_TMP/parsed"
  qv_expect_eq "$what: the document parses" 0 "$?"
  qv_expect "$what: and says it was interrupted" grep -q '^    "interrupted": true$' "$QV_TMP/parsed"
done
start check tickets.txt --working LOTTO.TXT --all
QV_TIMEOUT=60 qv_wait_until "the drawings being written" has_written "hits"
stop TERM
qv_expect_eq "SIGTERM to check --all: exit status" 143 "$status"
qv_expect_eq "SIGTERM to check --all: the output ends with a whole line" "" "$(tail -c 1 "$QV_TMP/out")"
qv_expect "SIGTERM to check --all: the drawings so far, each whole" grep -q "^Tickets by hits: " <(tail -n 1 "$QV_TMP/out")
qv_done
