#!/usr/bin/env bash
# The desktop edition when its host fails it, on a private virtual display:
# its window destroyed from outside and the X server gone each end it with
# exit status 4 and one line that says the display was lost; SIGHUP (its
# terminal closed) ends it cleanly, like SIGTERM, with status 0.
# Exit status 77 (skipped) without Xvfb and xdotool.
# usage: host_failure_test.sh NEWSMAG
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
app=$1

for tool in Xvfb xdotool xdpyinfo xset; do
    command -v "$tool" > /dev/null || { say "SKIP: $tool is not installed"; exit 77; }
done
init_window_session
start_virtual_display

# Starts the program and waits for its window.
launch() {
    start_app "$app"
    find_app_window
}

# The run ends with status $2; with $3, its last line on standard error
# matches that pattern; $1 names the case.
expect_end() {
    wait_app_exit 30
    [ "$app_status" -eq "$2" ] || die "$1: status $app_status, not $2 ($(tail -n3 "$work/app.err"))"
    [ $# -lt 3 ] || [[ "$(tail -n1 "$work/app.err")" == $3 ]] || die "$1: last line: $(tail -n1 "$work/app.err")"
    say "$1: status $2"
}

launch
kill -HUP "$app_pid"
expect_end "SIGHUP" 0
grep -q "lost the display" "$work/app.err" && die "SIGHUP: $(cat "$work/app.err")"

launch
xdotool windowclose "$wid"
# Which request meets the missing window first varies: BadWindow,
# BadDrawable, ...
expect_end "window destroyed from outside" 4 \
    "newsmag: lost the display: the X server refused a request (Bad*)"

launch
kill "$xvfb_pid"
wait "$xvfb_pid" 2> /dev/null
xvfb_pid=""
expect_end "X server gone" 4 "newsmag: lost the display: the connection to the X server broke"
say "desktop host failures: all checks passed"
