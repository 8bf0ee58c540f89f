#!/usr/bin/env bash
# Figures for the soundtrack: the CPU that rendering each built-in tune
# costs per second of audio (newsmag-music, natively); the desktop
# edition's CPU while it waits in the main menu playing the music, against
# the same with --no-music; and the audio callbacks that came late enough
# for the device's queue to run dry (an underrun), counted by the program
# over a minute of music while every core is kept busy. The window plays
# into SDL's disk audio driver (to /dev/null), which paces its callbacks as
# a sound card does, on a private virtual X display. Prints the figures and
# never fails on them (only when it cannot measure at all).
#
# Usage: bench/music_bench.sh [BUILD_DIR]    (default: build)
# NEWSMAG_BENCH_IDLE: seconds in the menu for each CPU figure (default 20).
# NEWSMAG_BENCH_BUSY: seconds of music on a busy machine (default 60).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$root/tests/window/window_lib.sh"

build=$(realpath "${1:-$root/build}")
idle_seconds=${NEWSMAG_BENCH_IDLE:-20}
busy_seconds=${NEWSMAG_BENCH_BUSY:-60}
for program in newsmag newsmag-music; do
    [ -x "$build/$program" ] || die "no $program in $build"
done
init_window_session
say "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# Each tune alone: a folder whose playlist names only it. The CPU of a
# render of 600 s less that of 1 s (which takes the start-up and the
# folder's checks) over 599 s of audio.
"$build/newsmag" --write-issue "$work/issue" > /dev/null || die "cannot write the built-in issue"
grep -v '^#' "$work/issue/music/playlist.txt" | grep -v '^ *$' | while IFS= read -r line; do
    file=$(echo "${line%%|*}" | xargs)
    title=$(echo "$line" | cut -d'|' -f3 | xargs)
    cp "$work/issue/music/playlist.txt" "$work/playlist.all"
    printf '%s\n' "$line" > "$work/issue/music/playlist.txt"
    long=$(/usr/bin/time -f '%U %S' "$build/newsmag-music" --issue "$work/issue" --wav "$work/long.wav" --seconds 600 2>&1 > /dev/null | tail -n1)
    short=$(/usr/bin/time -f '%U %S' "$build/newsmag-music" --issue "$work/issue" --wav "$work/short.wav" --seconds 1 2>&1 > /dev/null | tail -n1)
    cp "$work/playlist.all" "$work/issue/music/playlist.txt"
    awk -v l="$long" -v s="$short" -v t="$title" -v f="$file" 'BEGIN {
        split(l, a, " "); split(s, b, " ");
        ms = ((a[1] + a[2]) - (b[1] + b[2])) * 1000 / 599;
        printf "%s (%s): %.2f ms of CPU per second of audio (%.3f %% of one core)\n", t, f, ms, ms / 10 }'
done
rm -f "$work"/*.wav

start_virtual_display > /dev/null
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null NEWSMAG_AUDIO_LOG=1

# The main menu: the title left with Enter, the pointer off the items.
to_main_menu() {
    find_app_window
    xdotool key Return
    sleep 2
    move_pointer 320 5
    sleep 1
}

# CPU share of one core that the program takes over $1 seconds.
menu_cpu() {
    local ran started elapsed
    ran=$(run_time "$app_pid")
    started=$(micros)
    sleep "$1"
    ran=$(($(run_time "$app_pid") - ran))
    elapsed=$(($(micros) - started))
    awk -v ns="$ran" -v us="$elapsed" 'BEGIN { printf "%.2f", 100 * ns / 1e3 / us }'
}

start_app "$build/newsmag" --no-music
to_main_menu
silent=$(menu_cpu "$idle_seconds")
kill -TERM "$app_pid"
wait_app_exit 30
start_app "$build/newsmag"
to_main_menu
playing=$(menu_cpu "$idle_seconds")
kill -TERM "$app_pid"
wait_app_exit 30
say "main menu, $idle_seconds s: $playing % of one core playing, $silent % with --no-music" \
    "($(awk -v p="$playing" -v s="$silent" 'BEGIN { printf "%+.2f", p - s }') points for the music; goal: at most +1)"

# A busy machine: a busy loop for every core, at the program's priority.
hogs=()
for _ in $(seq "$(nproc)"); do
    (while :; do :; done) &
    hogs+=($!)
done
start_app "$build/newsmag"
to_main_menu
sleep "$busy_seconds"
kill -TERM "$app_pid"
wait_app_exit 30
kill "${hogs[@]}" 2> /dev/null
wait "${hogs[@]}" 2> /dev/null
late=$(sed -n 's/^audio closed \([0-9]*\) [0-9]*$/\1/p' "$work/app.err")
[ -n "$late" ] || die "no audio figures from the program: $(tail -n3 "$work/app.err")"
say "underruns (callbacks more than two buffers late) in ${busy_seconds} s of music with $(nproc) busy loops: $late (goal: 0)"
say "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
