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

# The snapshots' folder is made with its missing parents; one that cannot
# be made is said before anything runs, status 1 and no snap line.
printf 'snap x\n' | "$replay" --out "$dir/new/deeper" - > /dev/null 2> "$dir/err"
[ $? -eq 0 ] || fail "missing snapshot folder: status not 0: $(cat "$dir/err")"
[ -f "$dir/new/deeper/x.png" ] || fail "missing snapshot folder: no x.png in it"
printf 'key Enter\n' | "$replay" --out "$dir/unmade" - > /dev/null 2> "$dir/err"
[ ! -e "$dir/unmade" ] || fail "a script without snapshots made its folder"
touch "$dir/plain"
for out in "$dir/plain" "$dir/plain/deeper"; do
    printf 'snap x\n' | "$replay" --out "$out" - > /dev/null 2> "$dir/err"
    [ $? -eq 1 ] || fail "unmakeable snapshot folder $out: status not 1"
    [ "$(cat "$dir/err")" = "newsmag-replay: $out: cannot create the folder: $([ "$out" = "$dir/plain" ] &&
        echo "it exists and is not a folder" || echo "Not a directory")" ] ||
        fail "unmakeable snapshot folder $out: $(cat "$dir/err")"
done

# The program's console text cannot be written: said after the run, status 1.
"$replay" --no-mouse - < /dev/null > /dev/full 2> "$dir/err"
[ $? -eq 1 ] || fail "standard output full: status not 1"
[ "$(cat "$dir/err")" = "$(printf 'ended 1 frame 0\nnewsmag-replay: cannot write standard output: No space left on device')" ] ||
    fail "standard output full: $(cat "$dir/err")"

# Snapshots on a disk that fills: the file that does not fit is named with
# the reason, status 1, and nothing half-written is left (no 0-byte .fb, no
# temporary). With SIGXFSZ ignored, a file over ulimit -f fails with EFBIG;
# a tmpfs mounted in a namespace of its own is a real full disk.
mkdir "$dir/full"
full_disk() {
    local label=$1 expected=$2 left=$3
    shift 3
    rm -rf "$dir/full"/*
    printf 'snap title\n' | "$@" > /dev/null 2> "$dir/err"
    local status=$?
    [ $status -eq 1 ] || fail "$label: status $status, not 1"
    [ "$(tail -n1 "$dir/err")" = "newsmag-replay: $dir/full/$expected" ] || fail "$label: $(tail -n1 "$dir/err")"
    [ "$(ls "$dir/full" | tr '\n' ' ')" = "$left" ] || fail "$label: left $(ls "$dir/full")"
}
full_disk "too large" "title.fb: cannot write the file: File too large" "title.png " \
    bash -c 'trap "" XFSZ; ulimit -f 32; exec "$0" --out "$1" --raw -' "$replay" "$dir/full"
if unshare -rm true 2> /dev/null; then
    # Room for the picture and the video memory, not for the DAC's 768 bytes.
    room=$(( ($(stat -c %s "$dir/title.png") + 4095) / 4096 * 4 + 64 ))
    in_tmpfs() { unshare -rm sh -c 'mount -t tmpfs -o "size=$0k" tmpfs "$1" && shift && exec "$@"' "$@"; }
    full_disk "full disk" "title.dac: cannot write the file: No space left on device" "" \
        in_tmpfs "$room" "$dir/full" "$replay" --out "$dir/full" --raw -
else
    echo "replay CLI: no full-disk case (unshare cannot mount here)"
fi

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
# --start PLACE: the script runs from the place as a reader's clicks reach
# it (INFOS, MEMBERS, NEXT): the same picture in the same frame, the page's
# "#/" or none.
start_from() {  # PLACE CLICKS
    mkdir -p "$dir/start" "$dir/clicks"
    printf 'snap s\n' | "$replay" --start "$1" --out "$dir/start" - > /dev/null 2> "$dir/start/err" ||
        fail "--start $1: $(cat "$dir/start/err")"
    printf 'key Enter\n%bsnap s\n' "$2" | "$replay" --out "$dir/clicks" - > /dev/null 2> "$dir/clicks/err" ||
        fail "clicks to $1: $(cat "$dir/clicks/err")"
    cmp -s "$dir/start/s.png" "$dir/clicks/s.png" || fail "--start $1: not the picture the clicks reach"
    [ "$(head -n1 "$dir/start/err")" = "$(head -n1 "$dir/clicks/err")" ] ||
        fail "--start $1: $(head -n1 "$dir/start/err"), not $(head -n1 "$dir/clicks/err")"
}
start_from '#/main' ''
start_from 'infos' 'click 100 115\n'
start_from '#/infos/members/2' 'click 100 115\nclick 100 75\nclick 10 20\n'
# A place the issue lacks: status 2, one line naming the nearest, nothing run.
printf 'snap s\n' | "$replay" --start '#/infos/members/9' --out "$dir" - > "$dir/out" 2> "$dir/err"
[ $? -eq 2 ] || fail "a missing place: status not 2"
[ "$(wc -l < "$dir/err")" -eq 1 ] &&
    grep -qx "newsmag-replay: the issue has no place '#/infos/members/9'; the nearest are infos/members/1, infos/members/2, .*" \
        "$dir/err" || fail "a missing place: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "a missing place: the program ran"
printf 'snap s\n' | "$replay" --start '' - 2> "$dir/err"
[ $? -eq 2 ] || fail "--start '': status not 2"

echo "replay CLI: all checks passed"
