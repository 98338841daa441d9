#!/usr/bin/env bash
# An import of a history far longer than the rows held in memory, run by a release binary under
# 64 MiB of address space (a sanitized build reserves far more address space than it uses, so
# the tests' own build cannot show this): it must end well, with the latest drawings written,
# and its peak memory is printed.
#   memory_check.sh path/to/quorvane
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rows=2500000
# Sixty drawings a day from 1900 on (to 2014), oldest first; each row differs from the one before.
awk -v rows="$rows" 'BEGIN { print "Date,N1,N2,N3,N4,N5,N6"; d = 0; split("31 28 31 30 31 30 31 31 30 31 30 31", len, " ")
  y = 1900; m = 1; day = 1
  for (i = 0; i < rows; i++) {
    if (i > 0 && i % 60 == 0) { day++; leap = (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) && m == 2
      if (day > len[m] + leap) { day = 1; m++; if (m > 12) { m = 1; y++ } } }
    printf "%04d-%02d-%02d,%d,%d,%d,%d,%d,%d\n", y, m, day, 1 + i % 7, 9 + i % 5, 17 + i % 9, 27 + i % 3, 33 + i % 6, 42 + i % 7
  } }' >"$work/long.csv"
status=0
(ulimit -v 65536 && TMPDIR="$work" /usr/bin/time -f "%M" -o "$work/peak" "$bin" import "$work/long.csv" "$work/LONG.TXT" \
  2>"$work/err") || status=$?
if [ "$status" -ne 0 ] || [ "$(grep -c . "$work/LONG.TXT")" -ne 200 ]; then
  cat "$work/err" >&2
  echo "memory: the import of $rows rows failed under 64 MiB of address space (exit status $status)" >&2
  exit 1
fi
echo "memory: an import of $rows rows ($(($(stat -c %s "$work/long.csv") / 1048576)) MB) ran within 64 MiB of address space, peak $(($(cat "$work/peak") / 1024)) MB"
