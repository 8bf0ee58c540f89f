#!/usr/bin/env bash
# The top-level folders depend on each other in one direction only: the
# includes between them, drawn as a graph, have no cycle. Prints the graph
# and, on a cycle, the folders in it. Then a few rules finer than folders:
# which folders may not include which, and what belongs beside the window.
set -u
root="$1"
cd "$root" || exit 1

edges=$(find . -path ./.git -prune -o -path './build*' -prune -o -name node_modules -prune -o \
            -type f \( -name '*.h' -o -name '*.cpp' \) -print |
    while read -r file; do
        from=${file#./}; from=${from%%/*}
        sed -n 's|^#include "\([^"/]*\)/.*"|\1|p' "$file" |
            while read -r to; do
                [ "$to" != "$from" ] && [ -d "$to" ] && echo "$from $to"
            done
    done | sort -u)

echo "$edges"
if ! cycle=$(echo "$edges" | tsort 2>&1 >/dev/null) || [ -n "$cycle" ]; then
    echo "FAIL: the folders' includes form a cycle:"
    echo "$cycle"
    exit 1
fi
echo "include graph: no cycle between the top-level folders"

failed=0

# Build tools take nothing from the window, and the issue's converters
# nothing from the emulated PC: what they share with those lives lower.
forbidden() {
    local from=$1 to=$2 found
    found=$(grep -rn --include='*.h' --include='*.cpp' "^#include \"$to" "$from" 2>/dev/null)
    if [ -n "$found" ]; then
        echo "FAIL: $from includes from $to:"
        echo "$found"
        failed=1
    fi
}
forbidden tools backends/desktop/
forbidden issue pc/

# backends/desktop holds what needs the window system. A file there whose
# includes reach no SDL or X11 header (itself, or through the folder's
# other headers) says in its opening comment why it is not in
# backends/host; a .cpp file is judged with its own header.
desktop=backends/desktop
reaches_window_system() {
    local file=$1 seen=$2 header
    grep -qE '^#include <(SDL|X11/)' "$file" && return 0
    for header in $(sed -n "s|^#include \"\($desktop/[^\"]*\.h\)\"|\1|p" "$file"); do
        case " $seen " in *" $header "*) continue ;; esac
        reaches_window_system "$header" "$seen $header" && return 0
    done
    return 1
}
opening_comment() {
    sed -n '/^\/\//!q; s|^// *||; p' "$1"
}
for file in "$desktop"/*.h "$desktop"/*.cpp; do
    reaches_window_system "$file" "$file" && continue
    own_header=${file%.cpp}.h
    [ "$own_header" != "$file" ] && [ -f "$own_header" ] && judged=$own_header || judged=$file
    if ! opening_comment "$judged" | tr '\n' ' ' | grep -q 'not in backends/host'; then
        echo "FAIL: $file includes no SDL or X11 header, and its opening comment ($judged) does not say why it is not in backends/host"
        failed=1
    fi
done
[ "$failed" = 0 ] || exit 1
echo "include rules: no tool includes the window's code, no issue file the PC's; every file beside the window needs it"
