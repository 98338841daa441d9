#!/usr/bin/env bash
# Builds the Debian package from a release build and runs lintian on it: any error or warning
# fails. Without lintian (not installable here) it says so and passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/package"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
rm -f "$build"/*.deb
(cd "$build" && cpack >/dev/null 2>&1)
deb=$(ls "$build"/*.deb)
if ! command -v lintian >/dev/null; then
  echo "package: $(basename "$deb") built; lintian is not installed, not checked"
  exit 0
fi
# Root runs lintian here (CI); it only warns that it would rather not.
findings=$(lintian --fail-on none "$deb" 2>&1 | grep -v "running with root privileges" || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "package: lintian reports errors or warnings on $(basename "$deb")" >&2
  exit 1
fi
echo "package: $(basename "$deb") passes lintian"
