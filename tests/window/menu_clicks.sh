# shellcheck shell=bash disable=SC2154  # work, newsmag, replay: the sourcing script's
# Clicks RELEASES in the main menu again and again, each time back to the
# main menu with Escape, and counts how many clicks opened the sub-menu.
# A click whose press and release arrive together (a touchpad tap, many
# mice, `xdotool click`) must act as a held one does. Sourced after
# window_lib.sh by the real-window test and the click benchmark, which set
# newsmag and replay (the program and the headless runner).
#
# The program runs with NEWSMAG_PRESENT_LOG=1: a click that acts shows the
# sub-menu within a few frames, so a click after which the log shows no
# picture for a while did nothing; that costs seconds, not a time-out.

# RELEASES' hit rectangle holds this mouse position.
readonly releases_x=100 releases_y=75
# This long without a new picture after a click, it did nothing.
readonly click_answer_seconds=3

# The runner's main menu and RELEASES sub-menu as $work/clicks/menu.png and
# releases.png.
make_menu_click_references() {
    rm -rf "$work/clicks" && mkdir -p "$work/clicks"
    printf 'key Enter\nsnap menu\nclick %d %d\nsnap releases\n' "$releases_x" "$releases_y" |
        "$replay" --out "$work/clicks" - > /dev/null 2> "$work/runner.err" ||
        die "the runner failed: $(cat "$work/runner.err")"
}

# Waits up to $2 seconds for a present after log line $1.
await_present_after() {
    local deadline
    deadline=$(deadline_in "$2")
    until [ "$(present_count)" -gt "$1" ]; do
        before "$deadline" || return 1
        sleep 0.02
    done
}

# Clicks RELEASES once, the button held $1 ms (0: press and release sent
# together). True when the sub-menu opened, then shown as the runner shows
# it and left with Escape; false when the main menu stayed as it was.
click_releases_once() {
    local hold=$1 seen
    move_pointer "$releases_x" "$releases_y"
    sleep 0.1
    seen=$(present_count)
    if [ "$hold" -eq 0 ]; then
        xdotool click 1
    else
        xdotool mousedown 1 && sleep "$(awk -v ms="$hold" 'BEGIN { print ms / 1000 }')" && xdotool mouseup 1
    fi
    if ! await_present_after "$seen" "$click_answer_seconds"; then
        await_window_picture "$work/clicks/menu.png" 10 || die "after a click that did nothing the main menu changed"
        return 1
    fi
    await_window_picture "$work/clicks/releases.png" 30 || die "a click on RELEASES did not show the runner's sub-menu"
    xdotool key Escape
    await_window_picture "$work/clicks/menu.png" 30 || die "Escape in the sub-menu did not show the runner's main menu"
    return 0
}

# Starts the program, goes on to the main menu, clicks RELEASES $1 times
# with the button held $2 ms each and ends the program; sets clicks_opened
# to how many clicks opened the sub-menu.
count_menu_clicks() {
    local clicks=$1 hold=$2 i
    make_menu_click_references
    NEWSMAG_PRESENT_LOG=1 start_app "$newsmag"
    find_app_window
    xdotool key Return
    await_window_picture "$work/clicks/menu.png" 60 || die "the main menu never showed"
    clicks_opened=0
    for ((i = 0; i < clicks; ++i)); do
        click_releases_once "$hold" && clicks_opened=$((clicks_opened + 1))
    done
    xdotool key Escape
    wait_app_exit 30
}
