#!/usr/bin/env bash
# The include rules of the layers; run by CTest. Prints each include that breaks a rule and fails
# if there is one:
#   platform/ includes only platform/;
#   the domain (the tops of results/, analysis/, prediction/, wheeling/) includes neither app/,
#   ui/, shell/, cli/, a screens/ header nor ncurses, and keeps to its chain: results <- analysis
#   <- prediction <- wheeling (each folder may include the ones before it and platform/);
#   ui/ includes nothing of the program beyond ui/ and platform/, and not ncurses;
#   cli/ includes nothing of the program beyond the domain and platform/, and not ncurses.
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}
cd "$src" || exit 2
broken=0

# check FOLDER ALLOWED: every quoted include of FOLDER's own files must match ALLOWED (an
# extended regex of include paths); outside platform/ no file may include curses.
check() {
    local folder=$1 allowed=$2
    [ -d "$folder" ] || return 0
    local file
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [ -f "$file" ] || continue
        while IFS= read -r line; do
            local number=${line%%:*} text=${line#*:}
            local target
            target=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/p' <<<"$text")
            [ -n "$target" ] || continue
            if [ "$folder" != platform ] && [[ $target =~ (^|/)n?curses(w)?(\.h|/) ]]; then
                echo "$file:$number: includes $target (only platform/ may use ncurses)"
                broken=1
            elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\" ]] && ! [[ $target =~ $allowed ]]; then
                echo "$file:$number: includes $target (not allowed in $folder/)"
                broken=1
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
    done
}

check platform '^platform/[^/]+$'
check results '^(platform|results)/[^/]+$'
check analysis '^(platform|results|analysis)/[^/]+$'
check prediction '^(platform|results|analysis|prediction)/[^/]+$'
check wheeling '^(platform|results|analysis|prediction|wheeling)/[^/]+$'
check ui '^(ui|platform)/[^/]+$'
check cli '^(cli|results|analysis|prediction|wheeling|platform)/[^/]+$'

if [ "$broken" -ne 0 ]; then
    echo "include rules broken" >&2
    exit 1
fi
echo "include rules kept"
