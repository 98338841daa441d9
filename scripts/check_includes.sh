#!/usr/bin/env bash
# The include rules of the layers; run by CTest. Prints each include of the program's own headers
# (quoted or in angle brackets) that breaks a rule, and each folder without a rule, and fails if
# there is one. A folder may always include its own headers; besides:
#   platform/           nothing else;
#   the domain          the subsystems before it in the chain results <- analysis <- prediction
#                       <- wheeling, and platform/;
#   ui/                 platform/;
#   <subsystem>/screens/ app/, ui/, the domain, platform/ and the screens of the subsystems
#                       before it in the same chain;
#   app/                the domain, ui/ and platform/ (never a screen);
#   shell/              everything but cli/;
#   cli/                the domain and platform/;
#   main.cpp            anything.
# Only platform/ may include ncurses.
set -uo pipefail
src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}
cd "$src" || exit 2
broken=0

chain=(results analysis prediction wheeling)
domain="${chain[*]}"

# The layers before subsystem $1 in the chain (itself excluded), each with suffix $2; all of them
# for a name outside the chain.
before() {
    local subsystem=$1 suffix=$2 layer out=""
    for layer in "${chain[@]}"; do
        [ "$layer" = "$subsystem" ] && break
        out+=" $layer$suffix"
    done
    echo "$out"
}

# The layers a file in folder $1 may include, or "*" for anything; nothing when the folder has
# no rule.
allowed() {
    local folder=$1
    case $folder in
    .) echo "*" ;;
    platform) echo "platform" ;;
    results | analysis | prediction | wheeling) echo "platform $(before "$folder" "") $folder" ;;
    ui) echo "ui platform" ;;
    results/screens | analysis/screens | prediction/screens | wheeling/screens)
        local subsystem=${folder%/screens}
        echo "app ui $domain platform $(before "$subsystem" /screens) $folder"
        ;;
    app) echo "app $domain ui platform" ;;
    shell) echo "shell app $domain ui platform $(before every /screens)" ;;
    cli) echo "cli $domain platform" ;;
    esac
}

# The layer a path names, in $layer: its folder (a/b.h is a, a/screens/b.h is a/screens).
layer_of() {
    case $1 in
    */*) layer=${1%/*} ;;
    *) layer=. ;;
    esac
}

# True when an angle-bracket include names one of the program's own headers: its first folder is
# a folder of src/.
own_header() {
    local first=${1%%/*}
    [ "$first" != "$1" ] && [ -d "$first" ]
}

# An include line: the opening mark (" or <) and the path.
include_pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'

check_file() {
    local file=$1 folder=$2 rule=$3 line number text target kind
    while IFS= read -r line; do
        number=${line%%:*} text=${line#*:}
        [[ $text =~ $include_pattern ]] || continue
        target=${BASH_REMATCH[2]}
        if [ "${BASH_REMATCH[1]}" = '"' ]; then kind=quoted; else kind=angle; fi
        if [ "$folder" != platform ] && [[ $target =~ (^|/)n?curses(w)?(\.h|/) ]]; then
            echo "$file:$number: includes $target (only platform/ may use ncurses)"
            broken=1
            continue
        fi
        [ "$kind" = quoted ] || own_header "$target" || continue
        [ "$rule" = "*" ] && continue
        layer_of "$target"
        if ! [[ " $rule " == *" $layer "* ]]; then
            echo "$file:$number: includes $target (not allowed in $folder/)"
            broken=1
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
}

declare -A rules
while IFS= read -r file; do
    file=${file#./}
    layer_of "$file"
    folder=$layer
    [ -n "${rules[$folder]+set}" ] || rules[$folder]=$(allowed "$folder")
    rule=${rules[$folder]}
    if [ -z "$rule" ]; then
        echo "$file: no include rule for the folder $folder/"
        broken=1
        continue
    fi
    check_file "$file" "$folder" "$rule"
done < <(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | LC_ALL=C sort)

if [ "$broken" -ne 0 ]; then
    echo "include rules broken" >&2
    exit 1
fi
echo "include rules kept"
