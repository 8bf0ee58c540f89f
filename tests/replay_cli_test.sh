#!/usr/bin/env bash
# The runner's command-line contract: exit statuses, its own lines on
# standard error, the files it writes.
set -u
replay="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf 'key Enter\njump\n' > "$dir/bad.txt"
"$replay" "$dir/bad.txt" 2> "$dir/err"; [ $? -eq 2 ] || fail "bad script: status not 2"
grep -qx "$dir/bad.txt:2: unknown command 'jump'" "$dir/err" || fail "bad script message: $(cat "$dir/err")"

printf 'snap title\nkey Enter\nkey Esc\nsnap gone\n' | "$replay" --out "$dir" --raw - > "$dir/out" 2> "$dir/err"
[ $? -eq 0 ] || fail "normal run: status not 0"
[ "$(cat "$dir/err")" = "$(printf 'snap title frame 64\nsnap gone frame 256\nended 0 frame 256')" ] || fail "runner lines: $(cat "$dir/err")"
[ "$(stat -c %s "$dir/title.fb")" -eq 65536 ] || fail "fb size"
[ "$(stat -c %s "$dir/title.dac")" -eq 768 ] || fail "dac size"
head -c 8 "$dir/title.png" | od -An -tx1 | grep -q "89 50 4e 47" || fail "not a PNG"

printf 'snap x\n' | "$replay" --out "$dir" - 2> "$dir/err" > /dev/null
grep -qx "running frame 64" "$dir/err" || fail "running line: $(cat "$dir/err")"

"$replay" --no-mouse - < /dev/null > "$dir/out" 2> "$dir/err"
[ "$(cat "$dir/out")" = "This Program Requires A Mouse !!!" ] || fail "no-mouse message"
grep -qx "ended 1 frame 0" "$dir/err" || fail "no-mouse end line"

printf 'snap x\n' | "$replay" --out "$dir/missing/deeper" - > /dev/null 2> "$dir/err"
[ $? -eq 1 ] || fail "unwritable snapshot: status not 1"
grep -q "newsmag-replay: .*missing/deeper/x.png" "$dir/err" || fail "unwritable snapshot message: $(cat "$dir/err")"

# Scripts that cannot be read: one line and status 2, nothing run.
mkdir "$dir/folder"
unreadable() {
    local expected="$1" command="$2"
    eval "$command" > "$dir/out" 2> "$dir/err"
    local status=$?
    [ $status -eq 2 ] || fail "$command: status $status, not 2"
    [ "$(cat "$dir/err")" = "newsmag-replay: cannot read $expected" ] || fail "$command: $(cat "$dir/err")"
    [ ! -s "$dir/out" ] || fail "$command: the program ran"
}
unreadable "$dir/folder: Is a directory" '"$replay" "$dir/folder"'
unreadable "$dir/missing: No such file or directory" '"$replay" "$dir/missing"'
unreadable "/proc/self/mem: Input/output error" '"$replay" /proc/self/mem'
unreadable "/dev/zero: it is larger than 4 MiB, the limit" '"$replay" /dev/zero'
unreadable "standard input: it is closed" '"$replay" - <&-'
unreadable "standard input: Is a directory" '"$replay" - < "$dir/folder"'

# Offending text comes back quoted, escaped and cut: no control byte and no
# flood reaches the terminal.
printf 'snap \033]0;title\007\n' | "$replay" --out "$dir" - 2> "$dir/err"
[ $? -eq 2 ] || fail "control bytes: status not 2"
[ "$(cat "$dir/err")" = "-:1: bad snapshot name '\\x1b]0;title\\x07' (letters, digits, '_', '-', '.')" ] ||
    fail "control bytes: $(od -c "$dir/err" | head -3)"
{ printf 'key '; head -c 10000000 /dev/zero | tr '\0' x; echo; } | "$replay" - 2> "$dir/err"
[ "$(stat -c %s "$dir/err")" -lt 200 ] || fail "a long word is echoed whole"
echo "replay CLI: all checks passed"
