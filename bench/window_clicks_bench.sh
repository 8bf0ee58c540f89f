#!/usr/bin/env bash
# How many clicks on RELEASES in the main menu of the desktop window open
# the sub-menu: quick ones (press and release sent together, as a touchpad
# tap or `xdotool click`) and held ones (the button down 80 ms). Every click
# should act. Prints the counts and never fails on them (only when it
# cannot measure at all).
#
# Usage: bench/window_clicks_bench.sh [BUILD_DIR]    (default: build)
# NEWSMAG_BENCH_CLICKS: clicks of each kind (default 100).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$root/tests/window/window_lib.sh"
# shellcheck source=tests/window/menu_clicks.sh
source "$root/tests/window/menu_clicks.sh"

build=$(realpath "${1:-$root/build}")
clicks=${NEWSMAG_BENCH_CLICKS:-100}
newsmag=$build/newsmag
replay=$build/newsmag-replay
if [ ! -x "$newsmag" ] || [ ! -x "$replay" ]; then
    die "no newsmag and newsmag-replay in $build"
fi

require_window_tools
init_window_session
start_virtual_display
for hold in 0 80; do
    count_menu_clicks "$clicks" "$hold"
    if [ "$hold" -eq 0 ]; then kind="quick clicks (press and release together)"; else kind="clicks held $hold ms"; fi
    say "RELEASES in the main menu, $kind: $clicks_opened of $clicks opened the sub-menu"
done
