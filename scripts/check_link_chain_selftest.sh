#!/usr/bin/env bash
# The self-test of scripts/check_link_chain.sh; run by CTest with the domain's libraries in the
# order of their chain (platform, results, analysis, prediction, wheeling). The chain as built
# passes; turned around, the prediction library uses the analysis library above it and must be
# named.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check_link_chain.sh
[ "$#" -eq 5 ] || {
    echo "usage: check_link_chain_selftest.sh PLATFORM RESULTS ANALYSIS PREDICTION WHEELING" >&2
    exit 2
}
platform=$1 results=$2 analysis=$3 prediction=$4 wheeling=$5
failed=0

if ! output=$(bash "$check" "$platform" "$results" "$analysis" "$prediction" "$wheeling" 2>&1); then
    echo "FAIL: the chain as built is refused:"
    echo "$output"
    failed=1
fi

output=$(bash "$check" "$platform" "$wheeling" "$prediction" "$analysis" "$results" 2>&1)
status=$?
wanted="$(basename "$prediction") uses "
if [ "$status" -eq 0 ] || [[ $output != *"$wanted"*" of $(basename "$analysis")"* ]]; then
    echo "FAIL: the chain turned around was not refused (exit $status):"
    echo "$output"
    failed=1
fi

output=$(bash "$check" "$platform" "$results" "$analysis" -- "$prediction" 2>&1)
if [ $? -ne 0 ]; then
    echo "FAIL: a forbidden library nobody uses is refused:"
    echo "$output"
    failed=1
fi
output=$(bash "$check" "$platform" "$prediction" -- "$analysis" 2>&1)
if [ $? -eq 0 ] || [[ $output != *"$wanted"* ]]; then
    echo "FAIL: a use of a forbidden library was not refused:"
    echo "$output"
    failed=1
fi

if [ "$failed" -ne 0 ]; then
    echo "link check self-test failed" >&2
    exit 1
fi
echo "link check self-test passed"
