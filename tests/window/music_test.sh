#!/usr/bin/env bash
# The desktop edition's sound, on a private virtual display, through SDL's
# disk audio driver (which writes what the window plays to a file):
#   - the same bytes as newsmag-music's offline render, also at --volume;
#   - --no-music opens no device until F9; F9 holds the tune while off;
#     F10 plays the next tune from its start; under --watch a saved
#     playlist is heard at once;
#   - with no audio device it runs silent with one line;
#   - on every end (EXIT, Escape, Ctrl+Break, SIGTERM, a lost display) the
#     device is closed with no audio thread left, and the exit code is the
#     program's.
# Exit status 77 (skipped) without Xvfb and xdotool.
# usage: music_test.sh NEWSMAG NEWSMAG_MUSIC MAKE_TEST_MODULE
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
[ $# -eq 3 ] || die "usage: $0 NEWSMAG NEWSMAG_MUSIC MAKE_TEST_MODULE"
app=$(realpath "$1")
music=$(realpath "$2")
make_module=$(realpath "$3")

for tool in Xvfb xdotool xdpyinfo xset python3; do
    command -v "$tool" > /dev/null || { say "SKIP: $tool is not installed"; exit 77; }
done
init_window_session
start_virtual_display
export SDL_AUDIODRIVER=disk NEWSMAG_AUDIO_LOG=1

# An issue of two short test tunes: a.mod (1.28 s a play-through) 99 times
# over, then b.mod.
issue="$work/issue"
"$app" --write-issue "$issue" > /dev/null || die "cannot write the built-in issue"
rm -f "$issue"/music/*
"$make_module" "$issue/music/a.mod" 1 alpha && "$make_module" "$issue/music/b.mod" 2 beta ||
    die "cannot make the test modules"
printf 'a.mod | 99 | Alpha | Kestrel\nb.mod | 1 | Beta | Kestrel\n' > "$issue/music/playlist.txt"
only_b="$work/only_b"
cp -r "$issue" "$only_b"
printf 'b.mod | 1 | Beta | Kestrel\n' > "$only_b/music/playlist.txt"

render() { "$music" --wav "$work/$1.wav" --seconds 30 "${@:2}" || die "newsmag-music $*: status $?"; }
render builtin
render builtin40 --volume 40
render tunes --issue "$issue"
render only_b --issue "$only_b"

# Starts the program with the disk file $work/$1.raw and the options after
# it, and waits for its window.
launch() {
    local name=$1
    shift
    rm -f "$work/$name.raw"
    SDL_DISKAUDIOFILE="$work/$name.raw" start_app "$app" "$@"
    find_app_window
}

# Ends the program with SIGTERM; its audio closed with no thread left.
end_with_term() {
    kill -TERM "$app_pid"
    wait_app_exit 30
    [ "$app_status" -eq 0 ] || die "$1: status $app_status after SIGTERM ($(tail -n3 "$work/app.err"))"
    grep -qx "audio closed [0-9]* 0" "$work/app.err" || die "$1: audio not closed: $(cat "$work/app.err")"
}

compare() { python3 "$here/audio_compare.py" "$@" || die "$1 ${2##*/}: not what the render gives"; }

launch plain
sleep 2
end_with_term "plain"
grep -q "^audio open disk " "$work/app.err" || die "plain: no audio device opened: $(cat "$work/app.err")"
compare prefix "$work/plain.raw" "$work/builtin.wav"
say "the window plays the built-in tunes as the offline render gives them"

launch volume --volume 40
sleep 2
end_with_term "--volume 40"
compare prefix "$work/volume.raw" "$work/builtin40.wav"
say "--volume 40: the offline render at --volume 40"

launch nomusic --no-music
sleep 1.5
grep -q "^audio open" "$work/app.err" && die "--no-music opened the audio device"
[ -e "$work/nomusic.raw" ] && die "--no-music played"
xdotool key F9
sleep 2
end_with_term "--no-music, F9"
compare prefix "$work/nomusic.raw" "$work/builtin.wav"
say "--no-music: no device until F9, then the tunes from their start"

launch pause --issue "$issue"
sleep 1
xdotool key F9
sleep 1
xdotool key F9
sleep 1
end_with_term "F9 twice"
compare prefix "$work/pause.raw" "$work/tunes.wav" --paused
say "F9: off is silence, on again goes on where the tune was"

launch next --issue "$issue"
sleep 1.5
xdotool key F10
sleep 1.5
end_with_term "F10"
compare switch "$work/next.raw" "$work/tunes.wav" "$work/only_b.wav"
say "F10: the next tune from its start"

launch watch --issue "$issue" --watch
sleep 1.5
cp "$only_b/music/playlist.txt" "$issue/music/playlist.txt"
sleep 1.5
end_with_term "--watch"
compare switch "$work/watch.raw" "$work/tunes.wav" "$work/only_b.wav"
say "--watch: a saved playlist without the tune playing starts its first tune"

SDL_AUDIODRIVER=no-such-driver start_app "$app"
find_app_window
xdotool key Return
sleep 2
xdotool key Escape
wait_app_exit 30
[ "$app_status" -eq 0 ] || die "no audio device: status $app_status, not 0"
[ "$(grep -c . "$work/app.err")" -eq 1 ] && grep -q "^newsmag: no sound (.*); the magazine runs silent$" "$work/app.err" ||
    die "no audio device: $(cat "$work/app.err")"
say "no audio device: $(cat "$work/app.err"), status 0"

# Each end: how it is brought about, then the status it gives.
ends=(
    "EXIT|xdotool key Return; sleep 2; move_pointer 10 20; xdotool mousedown 1; xdotool mouseup 1|0"
    "Escape|xdotool key Return; sleep 2; xdotool key Escape|0"
    "Ctrl+Break|xdotool key ctrl+Pause|255"
    "SIGTERM|kill -TERM \"\$app_pid\"|0"
    "lost display|kill \"\$xvfb_pid\"; wait \"\$xvfb_pid\" 2> /dev/null; xvfb_pid=\"\"|4"
)
for entry in "${ends[@]}"; do
    IFS='|' read -r name action status <<< "$entry"
    [ -n "$xvfb_pid" ] || start_virtual_display > /dev/null
    launch ends
    sleep 1
    eval "$action"
    wait_app_exit 30
    [ "$app_status" -eq "$status" ] || die "$name: status $app_status, not $status ($(tail -n3 "$work/app.err"))"
    closed=$(grep -n "^audio closed" "$work/app.err") || die "$name: the audio device was not closed: $(cat "$work/app.err")"
    [[ "$closed" =~ ^[0-9]+:audio\ closed\ [0-9]+\ 0$ ]] || die "$name: audio threads left: $closed"
    if [ "$status" -eq 4 ]; then
        lost=$(grep -n "lost the display" "$work/app.err" | cut -d: -f1)
        [ "${closed%%:*}" -lt "$lost" ] || die "$name: the sound outlived the display"
    fi
    say "$name: status $status, the audio device closed with no thread left"
done
say "desktop music: all checks passed"
