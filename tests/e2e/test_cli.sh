# The command line: --help and --version answer and end; anything else is a usage error; and
# without a terminal the program says so instead of starting.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
out=$QV_TMP/out
err=$QV_TMP/err

run() { "$QV_BIN" "$@" >"$out" 2>"$err" </dev/null; echo $?; }

qv_expect_eq "--help exits 0" 0 "$(run --help)"
qv_expect "--help shows the usage" grep -q "^Usage: quorvane" "$out"
qv_expect "--help names the configuration file" grep -q "quorvane.cfg" "$out"
qv_expect_eq "--help writes nothing to stderr" "" "$(cat "$err")"

qv_expect_eq "--version exits 0" 0 "$(run --version)"
qv_expect_eq "--version" "Quorvane version 2.0" "$(cat "$out")"

for args in "--bogus" "-x" "LOTTO.TXT" "--help --version"; do
  # shellcheck disable=SC2086
  qv_expect_eq "'$args' is a usage error" 2 "$(run $args)"
  qv_expect_eq "'$args': nothing on stdout" "" "$(cat "$out")"
  qv_expect "'$args': a message on stderr" grep -q "quorvane" "$err"
done

qv_expect_eq "without a terminal: exit 1" 1 "$(run)"
qv_expect "without a terminal: a message on stderr" grep -q "terminal" "$err"
qv_expect "without a terminal: no configuration written" test ! -e quorvane.cfg
qv_done
