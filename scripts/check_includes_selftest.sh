#!/usr/bin/env bash
# The self-test of scripts/check_includes.sh; run by CTest. Copies src/ to a temporary folder,
# checks that the clean copy passes, then plants one wrong include at a time (quoted and in angle
# brackets) and expects the check to fail and to name the file and the include.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$here/../src}
check=$here/check_includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src" "$work/src"
copy=$work/src
failed=0

# The first header of a folder of the copy, as an include path.
header_in() {
    local first
    first=$(cd "$copy" && find "$1" -maxdepth 1 -name '*.h' | LC_ALL=C sort | head -n 1)
    [ -n "$first" ] || {
        echo "selftest: no header in $1/" >&2
        exit 2
    }
    echo "$first"
}

# The first source file of a folder of the copy.
source_in() {
    (cd "$copy" && find "$1" -maxdepth 1 -name '*.cpp' | LC_ALL=C sort | head -n 1)
}

if ! output=$(bash "$check" "$copy" 2>&1); then
    echo "FAIL: the clean copy of src/ does not pass:"
    echo "$output"
    failed=1
fi

# plant FOLDER INCLUDE-LINE EXPECTED: adds the line to the end of a source file of FOLDER, runs
# the check and expects it to fail, naming the file and EXPECTED; then puts the file back.
plant() {
    local folder=$1 line=$2 expected=$3 file
    file=$(source_in "$folder")
    if [ -z "$file" ]; then
        echo "FAIL: no source file in $folder/ to plant '$line' in"
        failed=1
        return
    fi
    cp "$copy/$file" "$work/saved"
    printf '%s\n' "$line" >>"$copy/$file"
    local output status
    output=$(bash "$check" "$copy" 2>&1)
    status=$?
    if [ "$status" -eq 0 ] || [[ $output != *"$file:"*"$expected"* ]]; then
        echo "FAIL: '$line' in $file was not named (exit $status):"
        echo "$output"
        failed=1
    else
        echo "ok: '$line' in $file named"
    fi
    cp "$work/saved" "$copy/$file"
}

# Each wrong kind once in angle brackets and once quoted.
while IFS='|' read -r folder target; do
    plant "$folder" "#include <$target>" "$target"
    plant "$folder" "#include \"$target\"" "$target"
done <<EOF
results|$(header_in ui)
analysis|$(header_in app)
prediction|$(header_in results/screens)
analysis/screens|$(header_in cli)
wheeling/screens|$(header_in shell)
app|$(header_in prediction/screens)
results|$(header_in wheeling)
analysis|$(header_in prediction)
results/screens|$(header_in wheeling/screens)
analysis/screens|$(header_in prediction/screens)
cli|$(header_in ui)
cli|$(header_in app)
shell|$(header_in cli)
ui|$(header_in app)
ui|$(header_in results)
platform|$(header_in ui)
platform|$(header_in results)
EOF

# allow FOLDER INCLUDE-LINE: the same line where the rules allow it passes.
allow() {
    local folder=$1 line=$2 file
    file=$(source_in "$folder")
    cp "$copy/$file" "$work/saved"
    printf '%s\n' "$line" >>"$copy/$file"
    if ! output=$(bash "$check" "$copy" 2>&1); then
        echo "FAIL: '$line' in $file is allowed but was refused:"
        echo "$output"
        failed=1
    else
        echo "ok: '$line' in $file allowed"
    fi
    cp "$work/saved" "$copy/$file"
}
allow wheeling "#include <$(header_in results)>"
allow prediction/screens "#include <$(header_in analysis/screens)>"
allow wheeling/screens "#include <$(header_in app)>"
allow shell "#include <$(header_in wheeling/screens)>"
allow cli "#include <$(header_in wheeling)>"
allow ui "#include <string>"

# ncurses outside platform/.
plant ui "#include <curses.h>" "curses.h"
plant wheeling "#include <ncursesw/ncurses.h>" "ncursesw/ncurses.h"

# A folder without a rule.
mkdir -p "$copy/extras"
echo '#include "platform/failure.h"' >"$copy/extras/helper.cpp"
output=$(bash "$check" "$copy" 2>&1)
if [ $? -eq 0 ] || [[ $output != *"extras/helper.cpp: no include rule"* ]]; then
    echo "FAIL: a folder without a rule passed:"
    echo "$output"
    failed=1
else
    echo "ok: a folder without a rule named"
fi
rm -rf "$copy/extras"

if [ "$failed" -ne 0 ]; then
    echo "include check self-test failed" >&2
    exit 1
fi
echo "include check self-test passed"
