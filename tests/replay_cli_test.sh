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
echo "replay CLI: all checks passed"
