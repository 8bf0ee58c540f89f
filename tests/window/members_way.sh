# shellcheck shell=bash disable=SC2154  # work: the sourcing script's
# The way to the first MEMBERS screen (past the title, INFOS, MEMBERS) in an
# issue folder, for the live preview's window test and benchmark. Sourced
# after window_lib.sh.

readonly infos_x=100 infos_y=115 members_x=100 members_y=75

# The runner's pictures of issue folder $2 on the way, as title.png,
# menu.png, infos.png and members.png in folder $3; $1 is the runner.
members_way_references() {
    rm -rf "$3" && mkdir -p "$3"
    printf 'snap title\nkey Enter\nsnap menu\nclick %d %d\nsnap infos\nclick %d %d\nsnap members\n' \
        "$infos_x" "$infos_y" "$members_x" "$members_y" |
        "$1" --issue "$2" --out "$3" - > /dev/null 2> "$work/runner.err" ||
        die "the runner failed: $(cat "$work/runner.err")"
}

click_at() {
    move_pointer "$1" "$2"
    xdotool mousedown 1
    xdotool mouseup 1
}

# Takes the window's reader to the first MEMBERS screen, each step once the
# window shows the runner's picture in folder $1 (within $2 seconds).
walk_to_members() {
    local step
    for step in title menu infos members; do
        await_window_picture "$1/$step.png" "$2" || die "the window did not show $step"
        case $step in
        title) xdotool key Return ;;
        menu) click_at "$infos_x" "$infos_y" ;;
        infos) click_at "$members_x" "$members_y" ;;
        esac
    done
}
