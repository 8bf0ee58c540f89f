# shellcheck shell=bash
# Runs the desktop edition on a private virtual X display and looks at its
# window from outside. Sourced by the real-window test and the desktop
# benchmark; needs Xvfb (xvfb), xdotool, xdpyinfo and xprop (x11-utils),
# xset (x11-xserver-utils), ImageMagick (imagemagick) and, for fullscreen
# under a window manager, openbox.
#
# State: work (a temporary folder), xvfb_pid, wm_pid, app_pid, app_status,
# wid.

say() { printf '%s\n' "$*"; }
die() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# A window test's arguments, NEWSMAG NEWSMAG_REPLAY, into newsmag and
# replay; its settings NEWSMAG_WINDOW_TIMEOUT (seconds one step may take,
# default 60) and NEWSMAG_WINDOW_KEEP (a folder that keeps the screenshots
# and references) into step_timeout and keep_dir.
take_test_arguments() {
    [ $# -eq 2 ] || die "usage: $0 NEWSMAG NEWSMAG_REPLAY"
    newsmag=$(realpath "$1")
    replay=$(realpath "$2")
    [ -x "$newsmag" ] || die "no program at $1"
    [ -x "$replay" ] || die "no runner at $2"
    # shellcheck disable=SC2034  # for the caller
    step_timeout=${NEWSMAG_WINDOW_TIMEOUT:-60}
    keep_dir=${NEWSMAG_WINDOW_KEEP:-}
}

# ImageMagick by full path: another `convert` may come first in PATH.
readonly magick_import=/usr/bin/import
readonly magick_convert=/usr/bin/convert
readonly magick_compare=/usr/bin/compare

require_window_tools() {
    local tool missing=()
    for tool in Xvfb xdotool xdpyinfo xprop xset openbox "$magick_import" "$magick_convert" "$magick_compare"; do
        command -v "$tool" > /dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] ||
        die "missing ${missing[*]} (apt-get install xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox)"
}

# Seconds since the epoch, with fractions.
now() { date +%s.%N; }
# Microseconds since the epoch, the clock of the present log.
micros() { date +%s%6N; }
# Nanoseconds that the threads of process $1 have run, as the scheduler
# counts them: exact, where ticks are sampled.
run_time() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
# True while now is before deadline $1.
before() { awk -v d="$1" -v n="$(now)" 'BEGIN { exit !(n < d) }'; }
# A deadline $1 seconds from now.
deadline_in() { awk -v s="$1" -v n="$(now)" 'BEGIN { printf "%.3f", n + s }'; }

# A temporary folder, and every process this script starts ended on exit.
init_window_session() {
    work=$(mktemp -d)
    xvfb_pid=""
    wm_pid=""
    app_pid=""
    trap end_window_session EXIT
}

end_window_session() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2> /dev/null; then
        kill -KILL "$app_pid" 2> /dev/null
        wait "$app_pid" 2> /dev/null
    fi
    stop_window_manager
    stop_virtual_display
    if [ -n "${keep_dir:-}" ] && [ -d "$work" ]; then
        rm -rf "$keep_dir"
        cp -r "$work" "$keep_dir"
    fi
    rm -rf "$work"
}

# Starts Xvfb (its screen $1, default 1280x1024) on a display number it
# picks itself and waits until the display answers; sets DISPLAY. Key
# repeat goes off: a slow step must not turn one key press into several.
# -noreset: by default the server resets each time its last client leaves
# (the check below, a program that ended) and refuses connections while it
# does, so the next tool to connect failed now and then with "Can't open
# display", the more often the busier the machine.
# shellcheck disable=SC2120  # the size is optional
start_virtual_display() {
    local numberfile="$work/display" size=${1:-1280x1024} deadline
    # A number left by the display before must not be taken for this one's.
    rm -f "$numberfile"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3> "$numberfile" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    deadline=$(deadline_in 30)
    until [ -s "$numberfile" ] && DISPLAY=":$(head -n1 "$numberfile")" xdpyinfo > /dev/null 2>&1; do
        kill -0 "$xvfb_pid" 2> /dev/null || die "Xvfb did not start: $(tail -n3 "$work/xvfb.log")"
        before "$deadline" || die "Xvfb did not answer within 30 s"
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$numberfile")"
    export DISPLAY
    xset r off
    say "virtual display $DISPLAY is up ($size, key repeat off)"
}

stop_virtual_display() {
    [ -n "$xvfb_pid" ] || return 0
    kill "$xvfb_pid" 2> /dev/null
    wait "$xvfb_pid" 2> /dev/null
    xvfb_pid=""
}

# Starts a window manager (the one that makes a window fullscreen, as a
# desktop's does) and waits until it has taken charge of the display.
start_window_manager() {
    local deadline
    openbox --sm-disable > "$work/wm.log" 2>&1 &
    wm_pid=$!
    deadline=$(deadline_in 30)
    until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
        kill -0 "$wm_pid" 2> /dev/null || die "the window manager did not start: $(tail -n3 "$work/wm.log")"
        before "$deadline" || die "the window manager did not take charge within 30 s"
        sleep 0.1
    done
    say "window manager (openbox) is up"
}

stop_window_manager() {
    [ -n "$wm_pid" ] || return 0
    kill "$wm_pid" 2> /dev/null
    wait "$wm_pid" 2> /dev/null
    wm_pid=""
}

# Starts `$@` with standard output and error in $work/app.out and
# $work/app.err; sets app_pid.
start_app() {
    "$@" > "$work/app.out" 2> "$work/app.err" &
    app_pid=$!
    app_status=""
}

app_running() { kill -0 "$app_pid" 2> /dev/null; }

# Waits up to $1 seconds for the program to end; sets app_status.
wait_app_exit() {
    local deadline
    deadline=$(deadline_in "$1")
    while app_running; do
        before "$deadline" || die "the program did not end within $1 s"
        sleep 0.05
    done
    wait "$app_pid"
    # shellcheck disable=SC2034  # for the caller
    app_status=$?
    app_pid=""
}

# Finds the program's window, moves it to the top left corner (so that it
# can grow without being cut by the screen's edge) and gives it the
# keyboard focus; sets wid. A search is asked again until the window shows
# and answers: one that meets a window destroyed while it looks ends with
# an X error.
find_app_window() {
    local deadline
    deadline=$(deadline_in 60)
    while :; do
        app_running || die "the program ended before its window showed ($(tail -n3 "$work/app.err"))"
        before "$deadline" || die "no window of the program within 60 s (xdotool said: $(cat "$work/xdotool.err");" \
            "the program: $(tail -n3 "$work/app.err"))"
        wid=$(xdotool search --onlyvisible --pid "$app_pid" 2> "$work/xdotool.err" | head -n1)
        [ -n "$wid" ] && xdotool getwindowgeometry "$wid" > /dev/null 2>> "$work/xdotool.err" && break
        wid=""
        sleep 0.1
    done
    xdotool windowmove --sync "$wid" 0 0
    xdotool windowfocus --sync "$wid" 2> /dev/null || true
    say "window $wid: $(window_size | tr ' ' x) at 0,0"
}

# The window's inside size: "WIDTH HEIGHT".
window_size() {
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=')"
    echo "$WIDTH $HEIGHT"
}

# Where the 4:3 picture sits in a window $1 x $2 ("X Y W H"): the largest
# 4:3 rectangle, centred, rounded as the backend rounds it.
picture_rect() {
    local ww=$1 wh=$2 w h
    if [ $((ww * 3)) -le $((wh * 4)) ]; then
        w=$ww
        h=$(((ww * 3 + 2) / 4))
    else
        h=$wh
        w=$(((wh * 4 + 1) / 3))
    fi
    echo "$(((ww - w) / 2)) $(((wh - h) / 2)) $w $h"
}

# picture_rect for the window as it is now.
window_picture_rect() {
    local width height
    read -r width height <<< "$(window_size)"
    picture_rect "$width" "$height"
}

# The window position ("X Y") at the centre of the screen pixel that holds
# mouse position $1 (0..639), $2 (0..199).
mouse_to_window() {
    local px py pw ph
    read -r px py pw ph <<< "$(window_picture_rect)"
    echo "$((px + (2 * ($1 / 2) + 1) * pw / 640)) $((py + (2 * $2 + 1) * ph / 400))"
}

# Moves the system pointer onto mouse position $1, $2.
move_pointer() {
    local x y
    read -r x y <<< "$(mouse_to_window "$1" "$2")"
    xdotool mousemove --window "$wid" "$x" "$y"
}

# The mouse position ("X Y", X even) of the screen pixel under window
# position $1, $2; outside the picture it clamps to the edges.
window_to_mouse() {
    local px py pw ph column row
    read -r px py pw ph <<< "$(window_picture_rect)"
    column=$(((2 * ($1 - px) + 1) * 320 / (2 * pw)))
    row=$(((2 * ($2 - py) + 1) * 200 / (2 * ph)))
    [ $(($1 - px)) -lt 0 ] && column=0
    [ $(($2 - py)) -lt 0 ] && row=0
    [ "$column" -gt 319 ] && column=319
    [ "$row" -gt 199 ] && row=199
    echo "$((2 * column)) $row"
}

# The mouse position ("X Y") of the screen pixel under the system pointer;
# the window is at 0,0.
pointer_mouse_position() {
    local X Y
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
    window_to_mouse "$X" "$Y"
}

# The present log so far of a program started with NEWSMAG_PRESENT_LOG=1
# (backends/desktop/present_log.h): "T_US LEVEL CPU_US" a line.
presents() { sed -n 's/^present \([0-9]*\) \([0-9]*\) \([0-9]*\)$/\1 \2 \3/p' "$work/app.err"; }

present_count() { presents | wc -l; }

# A screenshot of the window's inside, as PNG file $1. ImageMagick's import
# has been seen to wait for ever on a busy machine; a shot that takes that
# long fails, and the caller's next try takes another.
shoot_window() { timeout 10 "$magick_import" -window "$wid" "png:$1"; }

# The 320 x 200 screen pixels in screenshot $1, each sampled at its centre
# inside the picture rectangle, as binary PPM file $2.
sample_screen_pixels() {
    local width height px py pw ph
    read -r width height <<< "$("$magick_convert" "$1" -format '%w %h' info:)"
    read -r px py pw ph <<< "$(picture_rect "$width" "$height")"
    "$magick_convert" "$1" -crop "${pw}x${ph}+${px}+${py}" +repage -sample '320x200!' \
        -alpha off -depth 8 "ppm:$2"
}

# True when all of screenshot $1 outside the picture rectangle is black.
borders_black() {
    local width height px py pw ph brightest
    read -r width height <<< "$("$magick_convert" "$1" -format '%w %h' info:)"
    read -r px py pw ph <<< "$(picture_rect "$width" "$height")"
    # Paint the picture black; what remains bright is border.
    brightest=$("$magick_convert" "$1" -alpha off -fill black \
        -draw "rectangle $px,$py $((px + pw - 1)),$((py + ph - 1))" -format '%[fx:maxima]' info:)
    [ "$brightest" = "0" ]
}

# How many pixels differ between two pictures of the same size.
pixels_differing() {
    "$magick_compare" -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# Waits until the window shows reference picture $1 (320 x 200 PNG) in two
# screenshots in a row, for at most $2 seconds. Screenshots are kept as
# $work/shot.png and the sampled pixels as $work/seen.ppm; on time-out the
# last ones stay there for a look. Returns 1 on time-out.
await_window_picture() {
    local reference="$work/reference.ppm" deadline matches=0
    "$magick_convert" "$1" -alpha off -depth 8 "ppm:$reference"
    deadline=$(deadline_in "$2")
    while before "$deadline"; do
        if shoot_window "$work/shot.png" 2> /dev/null &&
            sample_screen_pixels "$work/shot.png" "$work/seen.ppm" &&
            cmp -s "$work/seen.ppm" "$reference" && borders_black "$work/shot.png"; then
            matches=$((matches + 1))
            [ "$matches" -ge 2 ] && return 0
        else
            matches=0
            [ -n "$app_pid" ] && ! app_running && return 1
        fi
        sleep 0.05
    done
    return 1
}
