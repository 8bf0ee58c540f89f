#!/usr/bin/env bash
# Figures for the headless tour of every menu and screen and for the
# reader's archive: CPU time (user + system) of the tour without snapshots,
# of the tour with a snapshot at every stop written by the runner, and of
# the whole export; the sizes of what they write. Prints; never fails.
#
# usage: bash bench/export_bench.sh [BUILD_DIR] [RUNS]
BUILD=${1:-build}
RUNS=${2:-7}
export LC_ALL=C

replay="$BUILD/newsmag-replay"
export_tool="$BUILD/newsmag-export"
for tool in "$replay" "$export_tool"; do
    if [ ! -x "$tool" ]; then
        echo "export bench: $tool is not built; nothing measured"
        exit 0
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU seconds of one run of the command, from the shell's own accounting.
cpu_seconds() {
    local TIMEFORMAT='%3U %3S' times
    times=$( { time "$@" > /dev/null 2>&1; } 2>&1 )
    awk '{ printf "%.3f\n", $1 + $2 }' <<< "$times"
}

# "min M ms, median D ms" over RUNS runs of the command.
measure() {
    local i
    for ((i = 0; i < RUNS; i++)); do cpu_seconds "$@"; done | sort -n |
        awk '{ v[NR] = $1 } END { printf "min %3.0f ms, median %3.0f ms\n", v[1] * 1000, v[int((NR + 1) / 2)] * 1000 }'
}

"$export_tool" --tour-script > "$work/tour.txt"
grep -v '^snap ' "$work/tour.txt" > "$work/tour-no-snaps.txt"
snaps=$(grep -c '^snap ' "$work/tour.txt")
mkdir -p "$work/snaps"

echo "export bench: CPU time over $RUNS runs (process start included)"
printf '  tour without snapshots        %s\n' "$(measure "$replay" "$work/tour-no-snaps.txt")"
printf '  tour with %2d PNG snapshots    %s\n' "$snaps" "$(measure "$replay" --out "$work/snaps" "$work/tour.txt")"
printf '  whole export                  %s\n' "$(measure "$export_tool" --out "$work/site")"

snap_bytes=$(du -cb "$work"/snaps/*.png | tail -1 | cut -f1)
site_bytes=$(find "$work/site" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
site_files=$(find "$work/site" -type f | wc -l)
echo "  snapshots: $snaps files, $snap_bytes bytes ($((snap_bytes / snaps)) a picture)"
echo "  archive:   $site_files files, $site_bytes bytes"
exit 0
