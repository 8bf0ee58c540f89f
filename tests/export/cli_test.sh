#!/usr/bin/env bash
# newsmag-export on the command line: help and usage, a good run, and every
# way a run can fail or be stopped: outputs that are links or no regular
# files, a folder in the way, a full disk, a stop signal. Each failure says
# why in one line, exits 1 (or ends by the signal) and leaves the folder as
# it was: no file written through a link, no half site, no temporaries.
# usage: cli_test.sh NEWSMAG_EXPORT
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$tool" > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 2 ] || fail "no arguments: exit status $status, not 2"
grep -q "^usage: newsmag-export \[--issue FOLDER\] --out DIR" "$work/err" || fail "no usage line: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "usage on standard output"

"$tool" --out "$work/site" 2> "$work/err" || fail "export failed: $(cat "$work/err")"
[ -s "$work/site/index.html" ] || fail "no index.html"
[ ! -s "$work/err" ] || fail "a good run said something: $(cat "$work/err")"
files=$(find "$work/site" -type f | wc -l)
[ "$(find "$work/site" -name '*.??????' | wc -l)" -eq 0 ] || fail "temporaries left by a good run"
# Again over the first: the files are replaced, none added.
"$tool" --out "$work/site" 2> "$work/err" || fail "second export failed: $(cat "$work/err")"
[ "$(find "$work/site" -type f | wc -l)" -eq "$files" ] || fail "a second export left other files"
rm -rf "$work/site"

"$tool" --tour-script > "$work/tour" || fail "--tour-script failed"
head -1 "$work/tour" | grep -qx "snap title" || fail "the tour does not start at the title"

# Each case: a setup of $case (the site's folder) and $victim (what a link
# points at), the expected exit status, the expected message (a pattern)
# and the command. Afterwards both must be exactly as the setup left them.
case=$work/case
victim=$work/victim
state() {
    find "$case" "$victim" -printf '%P %y %s %l\n' 2> /dev/null | sort
    find "$case" "$victim" -type f -exec md5sum {} + 2> /dev/null | sort
}
check() {
    local label=$1 setup=$2 expected_status=$3 expected=$4
    shift 4
    rm -rf "$case" "$victim"
    mkdir "$victim"
    echo "the victim's own text" > "$victim/file"
    eval "$setup"
    local before
    before=$(state)
    "$@" > "$work/out" 2> "$work/err"
    local status=$?
    [ "$status" -eq "$expected_status" ] || fail "$label: exit status $status, not $expected_status ($(cat "$work/err"))"
    [ "$(wc -l < "$work/err")" -eq 1 ] && [[ "$(cat "$work/err")" == $expected ]] ||
        fail "$label: message: $(cat "$work/err")"
    [ "$(state)" = "$before" ] || fail "$label: the folder changed: $(diff <(echo "$before") <(state))"
}
nothing="; no file of the site was written"
refused="cannot write the file: it exists and is not a regular file$nothing"

check "index.html a link to a file" 'mkdir "$case"; ln -s "$victim/file" "$case/index.html"' \
    1 "newsmag-export: $case/index.html: $refused" "$tool" --out "$case"
check "style.css a dangling link" 'mkdir "$case"; ln -s "$victim/new.css" "$case/style.css"' \
    1 "newsmag-export: $case/style.css: $refused" "$tool" --out "$case"
check "a page a link" 'mkdir -p "$case/pictures"; ln -s "$victim/file" "$case/main.html"' \
    1 "newsmag-export: $case/main.html: $refused" "$tool" --out "$case"
check "pictures a link to a folder" 'mkdir "$case"; ln -s "$victim" "$case/pictures"' \
    1 "newsmag-export: $case/pictures: cannot create the folder: it exists and is not a folder$nothing" \
    "$tool" --out "$case"
check "pictures a file" 'mkdir "$case"; touch "$case/pictures"' \
    1 "newsmag-export: $case/pictures: cannot create the folder: it exists and is not a folder$nothing" \
    "$tool" --out "$case"
check "a folder in the way" 'mkdir -p "$case/pictures/title.png"' \
    1 "newsmag-export: $case/pictures/title.png: $refused" "$tool" --out "$case"
check "the site's folder a file" 'touch "$case"' \
    1 "newsmag-export: $case/site: cannot create the folder: Not a directory$nothing" "$tool" --out "$case/site"
# Larger files than a limit of 16 KiB fail as on a full disk (with SIGXFSZ
# ignored, the write fails with EFBIG): the files written before go again.
check "a file too large, into a folder with a file" 'mkdir "$case"; echo old > "$case/notes.txt"' \
    1 "newsmag-export: $case/*: cannot write the file: File too large$nothing" \
    bash -c 'trap "" XFSZ; ulimit -f 16; exec "$0" --out "$1"' "$tool" "$case"
check "a file too large, into new folders" '' \
    1 "newsmag-export: $case/*: cannot write the file: File too large$nothing" \
    bash -c 'trap "" XFSZ; ulimit -f 16; exec "$0" --out "$1"' "$tool" "$case/new/site"
# A stop signal that arrives before the export could start writing: sent
# while blocked, it is taken as soon as the tool catches it.
stopped() {
    perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGINT)) or die; kill INT => $$; exec @ARGV or die' "$@"
}
check "stopped by SIGINT" 'mkdir "$case"; echo old > "$case/index.html"' \
    130 "newsmag-export: stopped by SIGINT (Interrupt)$nothing" stopped "$tool" --out "$case"

# A real full disk: a small tmpfs, mounted in a namespace of its own.
if unshare -rm true 2> /dev/null; then
    check "a full disk" 'mkdir "$case"' \
        1 "newsmag-export: $case/*: cannot write the file: No space left on device$nothing" \
        unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && exec "$0" --out "$1"' "$tool" "$case"
else
    echo "export command line: no full-disk case (unshare cannot mount here)"
fi
echo "export command line: ok"
