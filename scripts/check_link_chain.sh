#!/usr/bin/env bash
# The link rules of the layers; run by CTest on the built static libraries. A static library does
# not fail to link when it calls a library linked before it, as long as something else pulled in
# the code it calls, so the symbols are checked themselves:
#   check_link_chain.sh LIB... [-- FORBIDDEN...]
# Each LIB may use what it defines itself and what the LIBs before it define; none may use what a
# LIB after it or a FORBIDDEN library defines. Prints each such use and fails if there is one.
set -uo pipefail
chain=()
forbidden=()
seen_separator=0
for arg in "$@"; do
    if [ "$arg" = "--" ]; then
        seen_separator=1
    elif [ "$seen_separator" -eq 0 ]; then
        chain+=("$arg")
    else
        forbidden+=("$arg")
    fi
done
[ "${#chain[@]}" -gt 0 ] || {
    echo "usage: check_link_chain.sh LIB... [-- FORBIDDEN...]" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# defined LIB and used LIB: the global symbols an archive defines, and the ones it needs.
defined() { nm -g -P --defined-only "$1" | awk 'NF >= 2 && $2 ~ /^[A-Za-z]$/ { print $1 }' | LC_ALL=C sort -u; }
used() { nm -g -P -u "$1" | awk 'NF >= 2 && $2 == "U" { print $1 }' | LC_ALL=C sort -u; }

for lib in "${chain[@]}" "${forbidden[@]}"; do
    [ -f "$lib" ] || {
        echo "no library $lib" >&2
        exit 2
    }
done

broken=0
count=${#chain[@]}
: >"$work/below"
for ((i = 0; i < count; ++i)); do
    lib=${chain[i]}
    defined "$lib" >"$work/own"
    LC_ALL=C sort -u "$work/below" "$work/own" -o "$work/below"
    # What the library needs and neither it nor a library before it defines...
    used "$lib" | LC_ALL=C comm -23 - "$work/below" >"$work/open"
    # ...must not come from a library above it.
    for other in "${chain[@]:i+1}" "${forbidden[@]}"; do
        defined "$other" | LC_ALL=C comm -12 "$work/open" - >"$work/wrong"
        while IFS= read -r symbol; do
            echo "$(basename "$lib") uses $(c++filt "$symbol") of $(basename "$other")"
            broken=1
        done <"$work/wrong"
    done
done

if [ "$broken" -ne 0 ]; then
    echo "link rules broken" >&2
    exit 1
fi
echo "link rules kept"
