#!/usr/bin/env bash
# Figures for the live preview (newsmag --issue DIR --watch) in a window on
# a private virtual X display, with the reader on a MEMBERS screen: the CPU
# the program uses while it waits there, without and with --watch; then 20
# saves of its page file, each changing a line, and for each the time from
# the save to the first picture the window presents after it (the present
# log, backends/desktop/present_log.h), which the bench makes sure is the
# changed screen. The saves come 1.5 s apart, so that each finds the
# program idle, waiting longest between its looks at the folder. Prints the
# figures and never fails on them (only when it cannot measure at all).
#
# Usage: bench/watch_bench.sh [BUILD_DIR]    (default: build)
# NEWSMAG_BENCH_IDLE: seconds to stay idle on the screen (default 10).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$root/tests/window/window_lib.sh"
# shellcheck source=tests/window/members_way.sh
source "$root/tests/window/members_way.sh"

build=$(realpath "${1:-$root/build}")
idle_seconds=${NEWSMAG_BENCH_IDLE:-10}
saves=20
if [ ! -x "$build/newsmag" ] || [ ! -x "$build/newsmag-replay" ]; then
    die "no newsmag and newsmag-replay in $build"
fi

require_window_tools
init_window_session
start_virtual_display
issue="$work/issue"
members="$issue/pages/members.txt"
"$build/newsmag" --write-issue "$issue" > /dev/null || die "--write-issue failed"

# The two versions of the page file that the saves alternate between, and
# the runner's picture of the first MEMBERS screen in each.
cp "$members" "$work/members.a"
sed 's/Kestrel - Marc Aubreton/Kestrel - Marc Aubretin, editor/' "$members" > "$work/members.b"
for version in b a; do
    cp "$work/members.$version" "$members"
    members_way_references "$build/newsmag-replay" "$issue" "$work/$version"
done

# Starts the program with the arguments given and takes the reader to the
# first MEMBERS screen.
open_members() {
    NEWSMAG_PRESENT_LOG=1 start_app "$build/newsmag" --issue "$issue" --window 640x480 "$@"
    find_app_window
    walk_to_members "$work/a" 60
    # The pointer off the picture's buttons, still.
    move_pointer 300 100
    sleep 1
}

# The CPU share of one core the program used over $idle_seconds.
idle_share() {
    local before started
    before=$(run_time "$app_pid")
    started=$(micros)
    sleep "$idle_seconds"
    awk -v ns="$(($(run_time "$app_pid") - before))" -v us="$(($(micros) - started))" \
        'BEGIN { printf "%.3f %% of one core", 100 * ns / 1e3 / us }'
}

close_app() {
    kill -TERM "$app_pid"
    wait_app_exit 30
}

say "without --watch, on the first MEMBERS screen"
open_members
say "idle CPU over $idle_seconds s: $(idle_share)"
close_app

say "with --watch, on the first MEMBERS screen"
open_members --watch
say "idle CPU over $idle_seconds s, watching: $(idle_share)"

say "$saves saves of pages/members.txt, each changing its first line"
times=()
version=a
for ((i = 1; i <= saves; i++)); do
    [ "$version" = a ] && version=b || version=a
    seen=$(present_count)
    sent=$(micros)
    cp "$work/members.$version" "$members"
    await_window_picture "$work/$version/members.png" 30 || die "save $i: the changed screen never showed"
    shown=$(presents | tail -n +"$((seen + 1))" | awk -v sent="$sent" '$1 > sent { print $1; exit }')
    [ -n "$shown" ] || die "save $i: no present after the save"
    times+=($(((shown - sent) / 1000)))
    # As an editor saves: after a while, when the program has gone idle and
    # waits longest between its looks at the folder.
    sleep 1.5
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$saves" '
    { t[NR] = $1 }
    END {
        median = n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
        printf "save to shown: median %d ms, worst %d ms, best %d ms (of %d saves)\n", median, t[n], t[1], n
    }'
say "each: ${times[*]} ms"
say "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
close_app
