#!/usr/bin/env bash
# newsmag-export on the command line: usage, a folder it cannot write, a
# good run. usage: cli_test.sh NEWSMAG_EXPORT
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 2 ] || fail "no arguments: exit status $status, not 2"
grep -q "^usage: newsmag-export --out DIR" "$work/err" || fail "no usage line: $(cat "$work/err")"

"$tool" --out /dev/null/site 2> "$work/err"; status=$?
[ "$status" -eq 1 ] || fail "unwritable folder: exit status $status, not 1"
grep -q "^newsmag-export: /dev/null/site/pictures: cannot create the folder" "$work/err" ||
    fail "unwritable folder message: $(cat "$work/err")"

"$tool" --out "$work/site" 2> "$work/err" || fail "export failed: $(cat "$work/err")"
[ -s "$work/site/index.html" ] || fail "no index.html"
[ ! -s "$work/err" ] || fail "a good run said something: $(cat "$work/err")"

"$tool" --tour-script > "$work/tour" || fail "--tour-script failed"
head -1 "$work/tour" | grep -qx "snap title" || fail "the tour does not start at the title"
echo "export command line: ok"
