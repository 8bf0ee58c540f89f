#!/usr/bin/env bash
# newsmag-icons takes each size as whole digits from 1 to 1024: anything
# else ("32x", "+32", " 32", 0, 1025) is refused with status 2 before a
# file is written, and each good size is written as DIR/SIZE.png.
# usage: icons_cli_test.sh NEWSMAG_ICONS
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 NEWSMAG_ICONS"; exit 2; }
icons=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for size in 32x +32 " 32" 32.0 0 1025 "" x 99999999999999999999; do
    "$icons" "$work" 16 "$size" 2> "$work/err" && fail "size '$size' was taken"
    status=$?
    [ "$status" -eq 2 ] || fail "size '$size' ended $status, not 2"
    grep -q "is not a size from 1 to 1024" "$work/err" || fail "size '$size': no reason given: $(cat "$work/err")"
    [ -z "$(ls "$work" | grep -v '^err$')" ] || fail "size '$size' left files: $(ls "$work")"
done

"$icons" "$work" 1 16 1024 2> "$work/err" || fail "good sizes refused: $(cat "$work/err")"
for size in 1 16 1024; do
    [ "$(head -c 4 "$work/$size.png" | tail -c 3)" = PNG ] || fail "no $size.png written"
done
echo "icons_cli: all passed"
