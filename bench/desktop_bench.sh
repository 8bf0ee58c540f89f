#!/usr/bin/env bash
# Figures for the desktop edition in a window on a private virtual X
# display: how long the title fade-in really takes and how evenly its steps
# come, how soon a key and a pointer move show on screen, and how much CPU
# the program uses while it waits in the main menu; then, for each scaling
# mode in a 960x720 window and fullscreen on a 1920x1080 screen, the title
# fade-in's steps and duration and the CPU time a presented frame costs
# (all the program's threads, a software renderer's among them), side by
# side. Prints the figures and never fails on them (only when it cannot
# measure at all). The machine's load average is printed with them: on a
# shared machine the figures are only as quiet as it was.
#
# Usage: bench/desktop_bench.sh [BUILD_DIR]    (default: build)
# NEWSMAG_BENCH_IDLE: seconds to stay idle in the menu (default 10).
# NEWSMAG_BENCH_REPEAT: runs of each scaling mode and size, whose medians
# are printed (default 3).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$root/tests/window/window_lib.sh"

build=$(realpath "${1:-$root/build}")
idle_seconds=${NEWSMAG_BENCH_IDLE:-10}
repeats=${NEWSMAG_BENCH_REPEAT:-3}
if [ ! -x "$build/newsmag" ] || [ ! -x "$build/newsmag-replay" ]; then
    die "no newsmag and newsmag-replay in $build"
fi

# Waits (up to 5 s) for a present after line $1 of the log and prints its
# time, or nothing.
next_present_time() {
    local deadline
    deadline=$(deadline_in 5)
    while before "$deadline"; do
        if [ "$(present_count)" -gt "$1" ]; then
            presents | sed -n "$(($1 + 1))p" | cut -d' ' -f1
            return
        fi
        sleep 0.001
    done
}

# Describes the fade-in that ends at the brightest present of the log lines
# after line $1: its steps run from the last black present before that one.
# (A fade takes 64 frames; the first makes no visible change when every
# target component is below 64, and the last when none reaches 63.)
describe_fade_in() {
    presents | tail -n +"$(($1 + 1))" | awk '
        { time[NR] = $1; level[NR] = $2; if (top == 0 || $2 > level[top]) top = NR }
        END {
            start = top
            while (start > 1 && level[start - 1] > 0) --start
            steps = top - start + 1
            if (steps < 2) { print "no fade-in found"; exit }
            frame = 1e6 / 70; smallest = 1e18; largest = 0; late = 0
            for (i = start + 1; i <= top; ++i) {
                gap = time[i] - time[i - 1]
                if (gap < smallest) smallest = gap
                if (gap > largest) largest = gap
                if (gap > 1.5 * frame) ++late
            }
            span = time[top] - time[start]
            printf "%d steps shown, first to last %.3f s (at 70 Hz: %.3f s); ", steps, span / 1e6, (steps - 1) / 70
            printf "gaps %.1f .. %.1f ms, mean %.1f ms; %d gaps longer than 1.5 frames\n", \
                smallest / 1e3, largest / 1e3, span / (steps - 1) / 1e3, late
        }'
}

# CPU ticks (user + system, all threads) that process $1 has used.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

require_window_tools
init_window_session
start_virtual_display

say "references from the headless runner"
printf 'snap title\nkey Enter\nsnap menu\n' |
    "$build/newsmag-replay" --out "$work" - > /dev/null 2>&1 || die "the runner failed"

say "starting $build/newsmag with the present log"
NEWSMAG_PRESENT_LOG=1 start_app "$build/newsmag"
find_app_window
await_window_picture "$work/title.png" 60 || die "the title never showed"
say "title fade-in: $(describe_fade_in 0)"

seen=$(present_count)
sent=$(micros)
xdotool key Return
shown=$(next_present_time "$seen")
[ -n "$shown" ] && say "Return answered on screen after $(((shown - sent) / 1000)) ms (includes starting xdotool)"
await_window_picture "$work/menu.png" 60 || die "the main menu never showed"
say "main menu fade-in: $(describe_fade_in "$seen")"

say "idle in the main menu for $idle_seconds s"
ticks_per_second=$(getconf CLK_TCK)
seen=$(present_count)
app_ticks=$(cpu_ticks "$app_pid")
app_run=$(run_time "$app_pid")
xvfb_run=$(run_time "$xvfb_pid")
started=$(micros)
perf_report=""
if command -v perf > /dev/null &&
    perf stat -e task-clock -p "$app_pid" -o "$work/perf.txt" -- sleep "$idle_seconds" 2> /dev/null; then
    perf_report=$(awk '/task-clock/ { printf "%s ms task-clock, %s CPUs utilized", $1, $5 }' "$work/perf.txt")
else
    sleep "$idle_seconds"
fi
elapsed=$(($(micros) - started))
app_ticks=$(($(cpu_ticks "$app_pid") - app_ticks))
app_run=$(($(run_time "$app_pid") - app_run))
xvfb_run=$(($(run_time "$xvfb_pid") - xvfb_run))
# Share of one core: $1 nanoseconds of CPU over the idle time.
share() { awk -v ns="$1" -v us="$elapsed" 'BEGIN { printf "%.2f %% of one core", 100 * ns / 1e3 / us }'; }
say "idle CPU of newsmag, scheduler run time (all threads): $(share "$app_run")"
say "idle CPU of newsmag, utime + stime: $(share $((app_ticks * 1000000000 / ticks_per_second))) ($app_ticks ticks of 1/$ticks_per_second s)"
say "idle CPU of newsmag, perf stat: ${perf_report:-perf not available}"
say "idle CPU of the X server meanwhile: $(share "$xvfb_run")"
say "pictures presented while idle: $(($(present_count) - seen))"

# After the idle time: a pointer move onto EXIT lights it, a move away puts
# it out. Each move comes after a second of quiet, when the backend waits
# longest between looks at its input.
latencies=()
for _ in 1 2 3 4; do
    for place in "10 20" "300 180"; do
        sleep 1.2
        seen=$(present_count)
        # shellcheck disable=SC2086  # X Y
        read -r x y <<< "$(mouse_to_window $place)"
        sent=$(micros)
        xdotool mousemove --window "$wid" "$x" "$y"
        shown=$(next_present_time "$seen")
        [ -n "$shown" ] && latencies+=($(((shown - sent) / 1000)))
    done
done
if [ ${#latencies[@]} -gt 0 ]; then
    say "pointer onto EXIT and away after quiet, ${#latencies[@]} moves: shown after $(printf '%s\n' "${latencies[@]}" |
        sort -n | awk '{ v[NR] = $1 } END { printf "%d ms (fastest), %d ms (median), %d ms (slowest)", v[1], v[int((NR + 1) / 2)], v[NR] }') (includes starting xdotool)"
fi
await_window_picture "$work/menu.png" 30 || die "the main menu did not come back"

xdotool key Escape
wait_app_exit 30
say "newsmag ended with exit code $app_status"

# --- What a frame costs in each scaling mode --------------------------------

# The sum of the 768 DAC components in runner file $1 (NAME.dac): the
# present log's level of that picture once fully faded in.
dac_level() { od -An -tu1 -v "$1" | awk '{ for (i = 1; i <= NF; ++i) sum += $i } END { print sum + 0 }'; }

# "STEPS SECONDS CPU_MS" of the title fade-in in the present log: its
# steps, first to last, and the CPU time from its first present to its
# last over the frames presented meanwhile.
fade_cost() {
    presents | awk '
        { time[NR] = $1; level[NR] = $2; cpu[NR] = $3; if (top == 0 || $2 > level[top]) top = NR }
        END {
            start = top
            while (start > 1 && level[start - 1] > 0) --start
            if (top - start < 1) exit 1
            printf "%d %.3f %.2f\n", top - start + 1, (time[top] - time[start]) / 1e6, (cpu[top] - cpu[start]) / 1e3 / (top - start)
        }'
}

# One run in scaling mode $1 in a window of $2 (WIDTHxHEIGHT), with the
# further options $3..: waits until the title has faded in (looking at the
# log a few times a second, so as not to take the CPU the fade needs) and
# prints fade_cost.
measure_title_fade() {
    local mode=$1 size=$2 deadline
    shift 2
    NEWSMAG_PRESENT_LOG=1 start_app "$build/newsmag" --scaling "$mode" "$@"
    deadline=$(deadline_in 60)
    until presents | awk -v full="$title_level" '$2 == full { found = 1 } END { exit !found }'; do
        before "$deadline" || die "--scaling $mode $*: the title never faded in"
        sleep 0.25
    done
    find_app_window > /dev/null
    [ "$(window_size | tr ' ' x)" = "$size" ] || die "--scaling $mode $*: the window is $(window_size | tr ' ' x), not $size"
    fade_cost || die "--scaling $mode $*: no fade-in in the present log"
    kill -TERM "$app_pid"
    wait_app_exit 30
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

stop_virtual_display
start_virtual_display 1920x1080
start_window_manager
printf 'snap title\n' | "$build/newsmag-replay" --raw --out "$work" - > /dev/null 2>&1 || die "the runner failed"
title_level=$(dac_level "$work/title.dac")
modes=(sharp-linear nearest integer)
sizes=("960x720 window" "1920x1080 fullscreen")
say "scaling modes, title fade-in, medians of $repeats runs (load average before: $(cut -d' ' -f1-3 /proc/loadavg))"
rm -f "$work"/cost-*
for ((run = 0; run < repeats; ++run)); do
    # Round by round, so that a change in the machine's load meets every mode alike.
    for size in 0 1; do
        for mode in "${modes[@]}"; do
            if [ "$size" -eq 0 ]; then options=(960x720 --window 960x720); else options=(1920x1080 --fullscreen); fi
            measure_title_fade "$mode" "${options[@]}" >> "$work/cost-$size-$mode"
        done
    done
done
printf '%-22s %-13s %6s %8s %13s %11s\n' size mode steps "fade s" "CPU ms/frame" "x nearest"
for size in 0 1; do
    nearest=$(cut -d' ' -f3 "$work/cost-$size-nearest" | median)
    for mode in "${modes[@]}"; do
        file=$work/cost-$size-$mode
        cpu=$(cut -d' ' -f3 "$file" | median)
        printf '%-22s %-13s %6s %8s %13.2f %11.2f\n' "${sizes[$size]}" "$mode" "$(cut -d' ' -f1 "$file" | median)" \
            "$(cut -d' ' -f2 "$file" | median)" "$cpu" "$(awk -v a="$cpu" -v b="$nearest" 'BEGIN { print a / b }')"
    done
done
say "(load average after: $(cut -d' ' -f1-3 /proc/loadavg); at 70 Hz 63 steps take 0.886 s)"
