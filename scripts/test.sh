#!/usr/bin/env bash
# Builds and runs every test: unit, screen and end-to-end tests under AddressSanitizer and
# UndefinedBehaviorSanitizer with warnings as errors, then each fuzz target for a bounded time.
# Unformatted source files fail the run before anything is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# Every source file in the house style (.clang-format); an unformatted file fails the run.
find "$root/src" "$root/tests" "$root/bench" "$root/fuzz" -name '*.h' -o -name '*.cpp' \
  | xargs clang-format-14 --dry-run -Werror
# The machine may be shared: at most 8 jobs.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300) | tee "$build/ctest.log"
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$build/ctest.log" | tail -n 1)

fuzz="$root/build/fuzz"
CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
  -DQV_SANITIZE=ON -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build "$fuzz" -j "$jobs"
seconds=${QV_FUZZ_SECONDS:-20}
for f in "$fuzz"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$fuzz/work-$name"
  echo "fuzzing $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -max_len=4096 "$fuzz/work-$name" $( [ -d "$corpus" ] && echo "$corpus" ) \
    2>"$fuzz/$name.log" || { tail -n 40 "$fuzz/$name.log"; exit 1; }
done
echo "fuzzing done"
# The Debian package, checked by lintian.
bash "$root/scripts/package_check.sh"
# A history of millions of rows imported by that release binary within 64 MiB.
bash "$root/scripts/memory_check.sh" "$root/build/package/quorvane"
# One closing line for the whole run.
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
failed=$(sed -E 's/.*, ([0-9]+) tests failed.*/\1/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"
