#!/usr/bin/env bash
# The desktop edition at the edges of its host: with no display at all it
# says so in its one documented line, nothing before it (libwayland's own
# warning about XDG_RUNTIME_DIR among others), exit status 3; on a private
# virtual display of 1280x1024 a --window larger than the screen opens no
# larger than the screen's usable area.
# The second part is skipped (exit status 77) without Xvfb and xdotool.
# usage: window_limits_test.sh NEWSMAG
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
app=$1
init_window_session

env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$app" > "$work/out" 2> "$work/err"
status=$?
[ $status -eq 3 ] || die "no display: status $status, not 3"
[ "$(cat "$work/err")" = "newsmag: cannot open a window: no display to show it on" ] ||
    die "no display: standard error: $(cat "$work/err")"
say "no display: one line, status 3"

for tool in Xvfb xdotool xdpyinfo xset; do
    command -v "$tool" > /dev/null || { say "SKIP: $tool is not installed"; exit 77; }
done
start_virtual_display
start_app "$app" --window 8000x6000
find_app_window
read -r width height <<< "$(window_size)"
[ "$width" -le 1280 ] && [ "$height" -le 1024 ] || die "--window 8000x6000: the window is ${width}x$height"
say "--window 8000x6000 on a 1280x1024 screen: ${width}x$height"
say "window limits: all checks passed"
