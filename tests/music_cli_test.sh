#!/usr/bin/env bash
# An issue folder's tunes on the command line: newsmag-music renders them
# (and the built-in ones) into a WAV file; a faulty music/ is refused by
# every program with FILE: or FILE:LINE: on standard error and status 5,
# before anything runs, is written or a window opens; newsmag-export
# --web-issue lists the tunes; newsmag-music's own mistakes end 2 and an
# output it cannot write 1.
# usage: music_cli_test.sh NEWSMAG NEWSMAG_MUSIC NEWSMAG_REPLAY NEWSMAG_EXPORT MAKE_TEST_MODULE
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: $0 NEWSMAG NEWSMAG_MUSIC NEWSMAG_REPLAY NEWSMAG_EXPORT MAKE_TEST_MODULE"; exit 2; }
app=$1
music=$2
replay=$3
export=$4
make_module=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

issue=$work/issue
"$app" --write-issue "$issue" > /dev/null || fail "cannot write the built-in issue"
ls "$issue/music/playlist.txt" > /dev/null || fail "--write-issue wrote no playlist"
"$make_module" "$issue/music/test.mod" 1 || fail "cannot make the test module"

# The built-in tunes and an issue's: 44 bytes of header, then 2 s of
# 16-bit stereo at 44100 Hz.
"$music" --wav "$work/builtin.wav" --seconds 2 2> "$work/err" || fail "newsmag-music failed: $(cat "$work/err")"
[ "$(stat -c %s "$work/builtin.wav")" -eq $((44 + 2 * 44100 * 4)) ] || fail "the WAV file has the wrong size"
[ "$(head -c 4 "$work/builtin.wav")" = RIFF ] && [ "$(head -c 16 "$work/builtin.wav" | tail -c 8)" = "WAVEfmt " ] ||
    fail "no WAV header"
"$music" --issue "$issue" --wav "$work/issue.wav" --seconds 2 || fail "newsmag-music --issue failed"
cmp -s "$work/builtin.wav" "$work/issue.wav" || fail "the written-out tunes sound unlike the built-in ones"
printf 'test.mod | 1 | Test | Kestrel\n' > "$issue/music/playlist.txt"
"$music" --issue "$issue" --wav "$work/test.wav" --seconds 2 || fail "newsmag-music --issue failed"
cmp -s "$work/builtin.wav" "$work/test.wav" && fail "the issue's own tune sounds like the built-in ones"
"$music" --issue "$issue" --wav "$work/quiet.wav" --seconds 2 --volume 0 || fail "--volume 0 failed"
[ "$(tail -c +45 "$work/quiet.wav" | tr -d '\0' | wc -c)" -eq 0 ] || fail "--volume 0 is not silence"

# The tunes in web-issue.json's files, for the page.
"$export" --issue "$issue" --web-issue 2> "$work/err" || fail "--web-issue failed: $(cat "$work/err")"
python3 - "$issue/web-issue.json" <<'PY' || fail "web-issue.json does not list the tunes"
import json, sys
files = json.load(open(sys.argv[1]))["files"]
assert files[-2:] == ["music/playlist.txt", "music/test.mod"], files
PY

# Each faulty music/ is refused by every program alike: what is done to
# it => the message, after the folder's path.
cases=(
    "printf 'test.mod | 100 | Test | Kestrel\n' > music/playlist.txt => music/playlist.txt:1: TIMES '100' is no number from 1 to 99"
    "printf 'x.mod | 1 | Test | Kestrel\n' > music/playlist.txt => music/x.mod: cannot open the file: No such file or directory"
    ": > music/test.mod => music/test.mod: an empty file, not a module"
    "head -c 1200 music/test.mod > cut && mv cut music/test.mod => music/test.mod: a damaged or truncated module: the player cannot read it whole"
    "rm music/playlist.txt => music/playlist.txt: cannot open the file: No such file or directory"
)
for entry in "${cases[@]}"; do
    spoil=${entry%% => *}
    message=${entry#* => }
    rm -rf "$work/faulty"
    cp -r "$issue" "$work/faulty"
    (cd "$work/faulty" && eval "$spoil")
    expected="$work/faulty/$message"
    # With no display: a window that opened would end 3.
    for run in "env -u DISPLAY -u WAYLAND_DISPLAY $app --issue $work/faulty" \
               "$replay --issue $work/faulty --out $work/snaps -" \
               "$export --issue $work/faulty --web-issue" \
               "$music --issue $work/faulty --wav $work/faulty.wav --seconds 1"; do
        rm -f "$work/faulty/web-issue.json" "$work/faulty.wav"
        $run < /dev/null > "$work/out" 2> "$work/err"
        status=$?
        [ $status -eq 5 ] || fail "${run%% *} with '$spoil': status $status, not 5 ($(cat "$work/err"))"
        [ "$(cat "$work/err")" = "$expected" ] || fail "${run%% *} with '$spoil': $(cat "$work/err")"
        [ -e "$work/faulty/web-issue.json" ] || [ -e "$work/faulty.wav" ] && fail "${run%% *} wrote a file"
    done
done

# newsmag-music's usage: mistakes end 2 with one line and the pointer to
# --help; an output it cannot write ends 1.
usage=(
    ""
    "--wav $work/x.wav"
    "--seconds 5"
    "--wav $work/x.wav --seconds 0"
    "--wav $work/x.wav --seconds 3601"
    "--wav $work/x.wav --seconds five"
    "--wav $work/x.wav --seconds 5 --volume 101"
    "--wav $work/x.wav --seconds 5 --loud"
    "--wav $work/x.wav --seconds"
)
for args in "${usage[@]}"; do
    # shellcheck disable=SC2086  # the arguments split at spaces
    "$music" $args > "$work/out" 2> "$work/err"
    status=$?
    [ $status -eq 2 ] || fail "newsmag-music $args: status $status, not 2"
    [ "$(sed -n 2p "$work/err")" = "Try 'newsmag-music --help'." ] && [ "$(wc -l < "$work/err")" -eq 2 ] ||
        fail "newsmag-music $args: $(cat "$work/err")"
done
mkdir "$work/folder.wav"
"$music" --wav "$work/folder.wav" --seconds 1 2> "$work/err"
[ $? -eq 1 ] || fail "an output that is a folder: not status 1"
grep -q "^newsmag-music: $work/folder.wav: " "$work/err" || fail "an output that is a folder: $(cat "$work/err")"
echo "music on the command line: all checks passed"
