#!/usr/bin/env bash
# The desktop edition in a real X window (on a private Xvfb display), driven
# as a reader drives it: xdotool clicks and types through the walks in this
# folder, and before every input the window must show what the headless
# runner shows at the same point of the same walk, pixel for pixel, in
# whatever shape the window has. The exit code and the console text must be
# the runner's too.
#
# A walk is a runner script (key, move, press, release, click, break; mouse
# positions in the driver's 0..639 x 0..199) whose commands are done in the
# window as a reader would do them, plus commands only the window sees:
#   window resize W H    the window takes that size
#   window size W H      waits until the window has that size
#   window key KEYS      presses keys by xdotool's names (F11, alt+Return)
#   window pointer X Y   waits until the system pointer is on the screen
#                        pixel of mouse position X, Y
#   window display       waits until the whole X display (a fullscreen
#                        window) shows the next step's picture
#   window shot KEYS     once the window shows the next step's picture,
#                        takes a screenshot with KEYS (F12, ctrl+F5): the
#                        file must hold exactly the runner's picture
#
# Usage: real_window_test.sh NEWSMAG NEWSMAG_REPLAY
# NEWSMAG_WINDOW_TIMEOUT: seconds one step may take (default 60).
# NEWSMAG_WINDOW_KEEP=DIR: keeps the screenshots and references there.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
# shellcheck source=tests/window/menu_clicks.sh
source "$here/menu_clicks.sh"

take_test_arguments "$@"
issue_args=()  # --issue FOLDER for the walk's runner and window, or none

# The walk's commands, one a line, without comments and blank lines.
walk_commands() { sed -E -e 's/(^|[[:space:]])#.*//' -e 's/[[:space:]]*$//' -e '/^[[:space:]]*$/d' "$1"; }

# The runner's script for a walk: a snapshot before each input command
# (step1, step2, ...); the window's own commands left out.
runner_script() {
    local line step=0
    while IFS= read -r line; do
        case "$line" in
        window\ *) ;;
        *)
            step=$((step + 1))
            printf 'snap step%d\n%s\n' "$step" "$line"
            ;;
        esac
    done < <(walk_commands "$1")
}

# The words of a runner `key` command after the verb; a quoted character
# such as ' ' is one word.
key_words() {
    local rest=$1
    while :; do
        rest=${rest#"${rest%%[! ]*}"}
        [ -n "$rest" ] || break
        if [ "${rest:0:1}" = "'" ] && [ "${rest:2:1}" = "'" ]; then
            printf '%s\n' "${rest:0:3}"
            rest=${rest:3}
        else
            printf '%s\n' "${rest%% *}"
            rest=${rest#"${rest%% *}"}
        fi
    done
}

# Types one runner key word in the window.
type_key() {
    local word=$1 code
    case "$word" in
    \'?\') xdotool type --delay 0 -- "${word:1:1}"; return ;;
    Esc) xdotool key Escape; return ;;
    Enter) xdotool key Return; return ;;
    Space) xdotool key space; return ;;
    Backspace) xdotool key BackSpace; return ;;
    PgUp) xdotool key Prior; return ;;
    PgDn) xdotool key Next; return ;;
    Ins) xdotool key Insert; return ;;
    Del) xdotool key Delete; return ;;
    F11 | F12) die "$word belongs to the window (fullscreen, screenshot); no walk can type it" ;;
    Tab | Up | Down | Left | Right | Home | End | F[1-9] | F10) xdotool key "$word"; return ;;
    esac
    [[ "$word" =~ ^[0-9]+$ ]] || die "no window key for '$word'"
    code=$((10#$word))
    case $code in
    8) xdotool key BackSpace ;;
    9) xdotool key Tab ;;
    13) xdotool key Return ;;
    27) xdotool key Escape ;;
    *)
        if [ "$code" -lt 32 ] || [ "$code" -gt 126 ]; then die "no window key for code $code"; fi
        # shellcheck disable=SC2059  # the format makes the character
        xdotool type --delay 0 -- "$(printf "\\$(printf '%03o' "$code")")"
        ;;
    esac
}

# xdotool's number for a runner button name (none: the left button).
mouse_button() {
    case "${1:-left}" in
    left) echo 1 ;;
    middle) echo 2 ;;
    right) echo 3 ;;
    *) return 1 ;;
    esac
}

# Waits until the system pointer is on the screen pixel of mouse position
# $1, $2: the program's own pointer moves must move it.
await_pointer() {
    local want seen deadline
    want="$((2 * ($1 / 2))) $2"
    deadline=$(deadline_in "$step_timeout")
    while seen=$(pointer_mouse_position) && [ "$seen" != "$want" ]; do
        before "$deadline" || die "the system pointer stays at mouse position $seen, not $want"
        sleep 0.05
    done
    say "the system pointer is on the screen pixel of mouse position $1 $2"
}

# Waits until the window is $1 x $2.
await_window_size() {
    local deadline
    deadline=$(deadline_in "$step_timeout")
    until [ "$(window_size)" = "$1 $2" ]; do
        before "$deadline" || die "the window stays $(window_size | tr ' ' x), not ${1}x$2"
        sleep 0.05
    done
    say "the window is ${1}x$2"
}

# Does one walk command in the window.
do_in_window() {
    local -a words
    local button
    read -r -a words <<< "$1"
    case "${words[0]}" in
    window)
        case "${words[1]}" in
        resize)
            timeout 30 xdotool windowsize --sync "$wid" "${words[2]}" "${words[3]}" ||
                die "the window did not take the size ${words[2]}x${words[3]}"
            ;;
        size) await_window_size "${words[2]}" "${words[3]}" ;;
        key) xdotool key "${words[2]}" ;;
        pointer) await_pointer "${words[2]}" "${words[3]}" ;;
        *) die "unknown window command '${words[1]}'" ;;
        esac
        ;;
    key)
        while IFS= read -r word; do type_key "$word"; done < <(key_words "${1#key}")
        ;;
    move) move_pointer "${words[1]}" "${words[2]}" ;;
    press | release)
        button=$(mouse_button "${words[1]:-}") || die "no mouse button '${words[1]}'"
        if [ "${words[0]}" = press ]; then xdotool mousedown "$button"; else xdotool mouseup "$button"; fi
        ;;
    click)
        move_pointer "${words[1]}" "${words[2]}"
        xdotool mousedown 1
        xdotool mouseup 1
        ;;
    break) xdotool key ctrl+Pause ;;
    *) die "unknown walk command '${words[0]}'" ;;
    esac
}

# The console text of file $1 for a run that ended with exit code $2. After
# Ctrl+Break (255) the program writes "Break" only when a pointer read
# notices the break before a key read does, which in a window depends on
# the moment the key came; that line is left out.
console_text() {
    if [ "$2" -eq 255 ]; then
        grep -vx 'Break' "$1"
    else
        cat "$1"
    fi
}

# Once the window shows reference $1, presses keys $2 for a screenshot and
# waits for the program to say where it saved it: the file must be the
# reference, pixel for pixel.
check_screenshot() {
    local reference=$1 keys=$2 saved deadline differing
    await_window_picture "$reference" "$step_timeout" || die "the window never showed $(basename "$reference") for the screenshot"
    local said_before
    said_before=$(grep -c 'screenshot saved as' "$work/app.err")
    xdotool key "$keys"
    deadline=$(deadline_in "$step_timeout")
    until [ "$(grep -c 'screenshot saved as' "$work/app.err")" -gt "$said_before" ]; do
        before "$deadline" || die "$keys saved no screenshot ($(tail -n2 "$work/app.err"))"
        sleep 0.05
    done
    saved=$(sed -n 's/^newsmag: screenshot saved as //p' "$work/app.err" | tail -n1)
    [ "$(dirname "$saved")" = "$work/shots" ] || die "the screenshot went to $saved, not to --screenshot-dir"
    [ "$("$magick_convert" "$saved" -format '%wx%h' info:)" = 320x200 ] || die "$saved is not 320x200"
    differing=$(pixels_differing "$saved" "$reference")
    [ "$differing" = 0 ] || die "$keys: $differing pixels of $saved differ from the runner's picture"
    say "$keys saved $(basename "$saved"): the runner's picture, pixel for pixel"
}

# Waits until a screenshot of the whole X display shows reference $1 laid
# out for the display's size, with black borders.
check_display() {
    local window=$wid
    wid=root
    await_window_picture "$1" "$step_timeout" ||
        die "the X display never showed $(basename "$1") laid out for its whole size"
    wid=$window
    say "the whole X display shows the runner's picture"
}

# Runs one walk through the runner and then in the window; with a second
# argument, under a window manager.
check_walk() {
    local walk=$1 name line step=0 expected_status differing
    name=$(basename "$walk" .txt)
    say "== $name"
    rm -rf "$work/reference" && mkdir -p "$work/reference"
    runner_script "$walk" > "$work/runner.txt"
    "$replay" "${issue_args[@]}" --out "$work/reference" "$work/runner.txt" > "$work/runner.out" 2> "$work/runner.err" ||
        die "$name: the runner failed: $(cat "$work/runner.err")"
    expected_status=$(sed -n 's/^ended \([0-9]*\) frame.*/\1/p' "$work/runner.err")
    [ -n "$expected_status" ] || die "$name: the walk must end the program ($(tail -n1 "$work/runner.err"))"

    [ $# -gt 1 ] && start_window_manager
    rm -rf "$work/shots" && mkdir -p "$work/shots"
    start_app "$newsmag" "${issue_args[@]}" --screenshot-dir "$work/shots"
    find_app_window
    while IFS= read -r line; do
        case "$line" in
        window\ shot\ *)
            check_screenshot "$work/reference/step$((step + 1)).png" "${line#window shot }"
            continue
            ;;
        window\ display)
            check_display "$work/reference/step$((step + 1)).png"
            continue
            ;;
        window\ *) ;;
        *)
            step=$((step + 1))
            if ! await_window_picture "$work/reference/step$step.png" "$step_timeout"; then
                app_running || die "$name: the program ended before step $step ($line): status $(wait "$app_pid"; echo $?)"
                differing=$(pixels_differing "$work/seen.ppm" "$work/reference.ppm")
                [ -n "$keep_dir" ] && cp "$work/shot.png" "$work/failed-$name-step$step.png"
                die "$name: before step $step ($line) the window never showed the runner's picture within ${step_timeout} s: $differing of 64000 pixels differ, or a border is not black"
            fi
            say "step $step: the $(window_size | tr ' ' x) window shows the runner's picture; now: $line"
            ;;
        esac
        do_in_window "$line"
    done < <(walk_commands "$walk")

    wait_app_exit "$step_timeout"
    [ "$app_status" -eq "$expected_status" ] ||
        die "$name: exit code $app_status, the runner's was $expected_status ($(tail -n3 "$work/app.err"))"
    console_text "$work/app.out" "$expected_status" > "$work/app.text"
    console_text "$work/runner.out" "$expected_status" > "$work/runner.text"
    cmp -s "$work/app.text" "$work/runner.text" ||
        die "$name: console text '$(cat "$work/app.out")', the runner's was '$(cat "$work/runner.out")'"
    say "$name: exit code $app_status and the console text match the runner's"
    stop_window_manager
}

# The picture at 960 x 720 (3.6 device rows a picture row) in scaling mode
# $1: the title and the main menu, each row and column of pixels measured
# against the runner's picture. The even-pixel mode must pass; with a
# second argument the check must fail instead (nearest neighbour, which
# it exists to catch). On Xvfb the picture is stretched on the CPU; with
# SDL_RENDER_DRIVER set, that renderer draws it.
check_even_pixels() {
    local mode=$1 expect_uneven=${2:-} name px py pw ph verdict
    say "== even pixels, --scaling $mode at 960x720${SDL_RENDER_DRIVER:+, drawn by the $SDL_RENDER_DRIVER renderer}"
    rm -rf "$work/reference" && mkdir -p "$work/reference"
    printf 'snap title\nkey Enter\nsnap menu\nkey Esc\n' |
        "$replay" --out "$work/reference" - > /dev/null 2> "$work/runner.err" ||
        die "the runner failed: $(cat "$work/runner.err")"
    start_app "$newsmag" --window 960x720 --scaling "$mode"
    find_app_window
    await_window_size 960 720
    read -r px py pw ph <<< "$(picture_rect 960 720)"
    for name in title menu; do
        await_window_picture "$work/reference/$name.png" "$step_timeout" ||
            die "--scaling $mode: the window never showed the runner's $name"
        "$magick_convert" "$work/shot.png" -alpha off -depth 8 "ppm:$work/shot.ppm"
        "$magick_convert" "$work/reference/$name.png" -alpha off -depth 8 "ppm:$work/reference.ppm"
        verdict=$(python3 "$here/even_pixels.py" "$work/shot.ppm" "$work/reference.ppm" "$px" "$py" "$pw" "$ph")
        case $?,$expect_uneven in
        0,) say "--scaling $mode, $name: even: $verdict" ;;
        1,?*) say "--scaling $mode, $name: uneven, as expected: $verdict" ;;
        *) die "--scaling $mode, $name: ${verdict:-the measure failed}" ;;
        esac
        [ "$name" = title ] && xdotool key Return
    done
    xdotool key Escape
    wait_app_exit "$step_timeout"
}

# Quick clicks on RELEASES in the main menu, press and release sent
# together: every one must open the sub-menu.
check_quick_clicks() {
    local clicks=20
    say "== $clicks quick clicks on RELEASES"
    count_menu_clicks "$clicks" 0
    [ "$clicks_opened" -eq "$clicks" ] ||
        die "of $clicks quick clicks on RELEASES (press and release together) only $clicks_opened opened the sub-menu"
    say "all $clicks quick clicks opened the sub-menu"
}

require_window_tools
init_window_session
start_virtual_display
check_even_pixels sharp-linear
check_even_pixels nearest uneven
SDL_RENDER_DRIVER=opengl check_even_pixels sharp-linear
SDL_RENDER_DRIVER=opengl check_even_pixels nearest uneven
check_walk "$here/walk.txt"
check_walk "$here/typeahead_walk.txt"
check_walk "$here/break_walk.txt"
check_walk "$here/screenshot_walk.txt"
check_walk "$here/fullscreen_walk.txt"
check_walk "$here/fullscreen_walk.txt" with-window-manager
check_quick_clicks
# An edited issue: the window shows what the runner shows of it.
bash "$here/../issue/make_changed_copy.sh" "$newsmag" "$work/issue" || die "no changed copy of the built-in issue"
issue_args=(--issue "$work/issue")
check_walk "$here/changed_issue_walk.txt"
issue_args=()
say "real window: all checks passed"
