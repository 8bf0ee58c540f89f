#!/usr/bin/env bash
# What every program answers alike: --help (and -h) and --version on
# standard output with exit status 0, and, when standard output cannot take
# them (a full disk), one line saying so on standard error and status 1.
# usage: tool_options_test.sh VERSION PROGRAM...
set -u
version=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for program in "$@"; do
    name=$(basename "$program")
    for option in --help -h --version; do
        "$program" "$option" > "$dir/out" 2> "$dir/err" < /dev/null
        status=$?
        [ $status -eq 0 ] || fail "$name $option: status $status, not 0"
        [ ! -s "$dir/err" ] || fail "$name $option: said on standard error: $(cat "$dir/err")"
        if [ "$option" = --version ]; then
            [ "$(cat "$dir/out")" = "$name $version" ] || fail "$name --version: $(cat "$dir/out")"
        else
            head -n1 "$dir/out" | grep -q "^Usage: $name " || fail "$name $option: $(head -n1 "$dir/out")"
            grep -q -- "--version" "$dir/out" || fail "$name $option: --version is not in the help"
        fi
        "$program" "$option" > /dev/full 2> "$dir/err" < /dev/null
        status=$?
        [ $status -eq 1 ] || fail "$name $option > /dev/full: status $status, not 1"
        [ "$(cat "$dir/err")" = "$name: cannot write standard output: No space left on device" ] ||
            fail "$name $option > /dev/full: $(cat "$dir/err")"
    done
done
echo "help and version: all checks passed ($#)"
