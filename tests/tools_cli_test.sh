#!/usr/bin/env bash
# The page compiler's command line on hostile files: inputs that are no
# files or far too large, outputs that are no regular files, control bytes
# in the text. Each refusal says which file and why, exits 1 and leaves the
# file system as it was. Then its spelling check's statuses and output.
# usage: tools_cli_test.sh NEWSMAG_PAGES SOURCE_DIR
set -u
pages="$1"
source="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
inputs=()
for file in "$source"/app/pages/*.txt; do
    [ "$(basename "$file")" = CMakeLists.txt ] || inputs+=("$file")
done

"$pages" "$dir/out.cpp" "${inputs[@]}" 2> "$dir/err" || fail "real pages: $(cat "$dir/err")"
[ "$(ls -A "$dir")" = "$(printf 'err\nout.cpp')" ] || fail "leftovers after a build: $(ls -A "$dir")"
rm "$dir/out.cpp"

mkdir "$dir/folder"
mkfifo "$dir/fifo"
# The first text line's row ends in a carriage return.
awk '!done && /^ *[0-9]+ / { sub(/^ *[0-9]+/, "7\r"); done = NR } { print } END { print done > "/dev/stderr" }' \
    "$source/app/pages/legal.txt" > "$dir/legal_cr.txt" 2> "$dir/cr_line"
cr_line=$(cat "$dir/cr_line")
rm "$dir/cr_line"

# Each case: the arguments after the program, then the one line expected
# on standard error.
check() {
    local expected="$1"
    shift
    timeout 10 "$pages" "$@" > /dev/null 2> "$dir/err" < /dev/null
    local status=$?
    [ $status -eq 1 ] || fail "$*: status $status, not 1"
    [ "$(cat "$dir/err")" = "$expected" ] || fail "$*: message: $(cat "$dir/err")"
    [ "$(ls -A "$dir")" = "$(printf 'err\nfifo\nfolder\nlegal_cr.txt')" ] || fail "$*: left $(ls -A "$dir")"
    [ -p "$dir/fifo" ] && [ -z "$(ls -A "$dir/folder")" ] || fail "$*: output replaced"
}
check "$dir/folder: cannot write the file: it exists and is not a regular file" \
    "$dir/folder" "${inputs[@]}"
check "$dir/fifo: cannot write the file: it exists and is not a regular file" \
    "$dir/fifo" "${inputs[@]}"
check "$dir/folder: cannot read: Is a directory" "$dir/out.cpp" "${inputs[@]}" "$dir/folder"
check "/dev/zero: cannot read: it is a device, not a regular file" \
    "$dir/out.cpp" "${inputs[@]}" /dev/zero
check "$dir/fifo: cannot read: it is a named pipe, not a regular file" \
    "$dir/out.cpp" "${inputs[@]}" "$dir/fifo"
check "$dir/legal_cr.txt:$cr_line: row '7\\r' is not a number" \
    "$dir/out.cpp" "${inputs[@]/*legal.txt/$dir/legal_cr.txt}"
# The spelling check: its warnings on standard output and status 0 with
# them (a folder without a word list has none of its own); a pages folder
# that cannot be listed is said, status 1; a wrong command line, status 2.
mkdir -p "$dir/spell/pages"
printf 'title 95 |MEMBRES :\n' > "$dir/spell/pages/a.txt"
"$pages" --spell "$dir/spell" > "$dir/out" 2> "$dir/err" || fail "--spell: status $?, not 0"
[ "$(cat "$dir/out")" = "$dir/spell/pages/a.txt:1: warning: 'MEMBRES' is in neither the dictionary nor $dir/spell/words.txt (did you mean 'MEMBERS'?)" ] ||
    fail "--spell: $(cat "$dir/out")"
[ ! -s "$dir/err" ] || fail "--spell: said on standard error: $(cat "$dir/err")"
"$pages" --spell "$dir/none" > "$dir/out" 2> "$dir/err"
[ $? -eq 1 ] || fail "--spell of no folder: status not 1"
[ "$(cat "$dir/err")" = "newsmag-pages: $dir/none/pages: cannot list the folder: No such file or directory" ] ||
    fail "--spell of no folder: $(cat "$dir/err")"
"$pages" --spell > /dev/null 2>&1
[ $? -eq 2 ] || fail "--spell without a folder: status not 2"
echo "tools CLI: all checks passed"
