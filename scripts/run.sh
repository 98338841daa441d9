#!/usr/bin/env bash
# Builds Quorvane (release) and starts it in demo/, the working directory with the sample files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=ON >/dev/null
cmake --build "$root/build/release" --target quorvane
cd "$root/demo"
exec "$root/build/release/quorvane" "$@"
