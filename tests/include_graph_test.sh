#!/usr/bin/env bash
# The top-level folders depend on each other in one direction only: the
# includes between them, drawn as a graph, have no cycle. Prints the graph
# and, on a cycle, the folders in it.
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
