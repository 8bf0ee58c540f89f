#!/usr/bin/env bash
# --start in a real window (on a private Xvfb display): the window opens on
# the place asked, showing the runner's picture of the screen that a
# reader's clicks reach; under --watch a good save shows the changed screen
# there. A place the issue lacks is refused before any window opens, with
# the nearest places and status 2. The window's part is skipped (exit
# status 77) without Xvfb and xdotool.
#
# Usage: start_test.sh NEWSMAG NEWSMAG_REPLAY
# NEWSMAG_WINDOW_TIMEOUT: seconds one step may take (default 60).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
# shellcheck source=tests/window/members_way.sh
source "$here/members_way.sh"

take_test_arguments "$@"
init_window_session

env -u DISPLAY "$newsmag" --start '#/infos/members/9' > /dev/null 2> "$work/err"
status=$?
[ $status -eq 2 ] || die "a missing place: status $status, not 2"
grep -qx "newsmag: the issue has no place '#/infos/members/9'; the nearest are infos/members/1, infos/members/2, .*" \
    "$work/err" || die "a missing place: standard error: $(cat "$work/err")"
say "ok: a missing place is refused with the nearest ones, status 2, before any window"

for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { say "SKIP: $tool is not installed"; exit 77; }
done
require_window_tools
start_virtual_display

# The second MEMBERS screen, as the runner shows it after a reader's clicks
# (INFOS, MEMBERS, NEXT).
mkdir -p "$work/ref"
printf 'key Enter\nclick %d %d\nclick %d %d\nclick 10 20\nsnap members-2\n' \
    "$infos_x" "$infos_y" "$members_x" "$members_y" | "$replay" --out "$work/ref" - > /dev/null 2>&1 ||
    die "the runner failed"
start_app "$newsmag" --start '#/infos/members/2' --window 640x480
find_app_window
await_window_picture "$work/ref/members-2.png" "$step_timeout" || die "the window did not open on #/infos/members/2"
kill -TERM "$app_pid"
wait_app_exit "$step_timeout"
[ "$app_status" -eq 0 ] || die "the program ended with $app_status, not 0, at SIGTERM"
say "ok: --start '#/infos/members/2' opens on that screen"

# Under --watch, the first run starts there and a good save stays there.
issue="$work/issue"
"$newsmag" --write-issue "$issue" > /dev/null || die "--write-issue failed"
members_way_references "$replay" "$issue" "$work/ref"
start_app "$newsmag" --issue "$issue" --watch --start infos/members/1 --window 640x480
find_app_window
await_window_picture "$work/ref/members.png" "$step_timeout" || die "--watch: the window did not open on infos/members/1"
sed -i 's/Kestrel - Marc Aubreton/Kestrel - Marc Aubretin, editor/' "$issue/pages/members.txt"
members_way_references "$replay" "$issue" "$work/ref"
await_window_picture "$work/ref/members.png" "$step_timeout" || die "--watch: a good save did not show the changed screen"
kill -TERM "$app_pid"
wait_app_exit "$step_timeout"
[ "$app_status" -eq 0 ] || die "the program ended with $app_status, not 0, at SIGTERM"
say "PASS: --start in a real window, and under --watch"
