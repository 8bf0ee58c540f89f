#!/usr/bin/env bash
# The live preview in a real X window (on a private Xvfb display): the
# program shows a copy of the built-in issue with --watch while the test,
# as an editor would, saves its files. A good save shows the changed screen
# where the reader is, exactly as the runner shows the changed copy there;
# a faulty save is said on standard error and shown in a band over the
# picture while the program runs on; the next good save clears the band.
#
# Usage: watch_test.sh NEWSMAG NEWSMAG_REPLAY
# NEWSMAG_WINDOW_TIMEOUT: seconds one step may take (default 60).
# NEWSMAG_WINDOW_KEEP=DIR: keeps the screenshots and references there.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/window/window_lib.sh
source "$here/window_lib.sh"
# shellcheck source=tests/window/members_way.sh
source "$here/members_way.sh"

take_test_arguments "$@"

require_window_tools
init_window_session
issue="$work/issue"
members="$issue/pages/members.txt"

# The runner's pictures of the issue as it is now, on the way to MEMBERS.
make_references() { members_way_references "$replay" "$issue" "$work/ref"; }

await() { await_window_picture "$work/ref/$1.png" "$step_timeout" || die "the window did not show $1 ($2)"; }

# An editor's save: the new text written whole, as most editors write it.
save_members() { sed -e "$1" "$work/members.good" > "$members"; }

# True when the sampled window picture $work/seen.ppm shows the band over
# reference $1: the rows above it as the reference has them, the bottom
# row all band colour.
shows_band_over() {
    local band_top=170
    "$magick_convert" "$1" -alpha off -depth 8 -crop "320x${band_top}+0+0" +repage "ppm:$work/ref-top.ppm"
    "$magick_convert" "$work/seen.ppm" -crop "320x${band_top}+0+0" +repage "ppm:$work/seen-top.ppm"
    cmp -s "$work/ref-top.ppm" "$work/seen-top.ppm" &&
        [ "$("$magick_convert" "$work/seen.ppm" -crop 320x1+0+199 +repage -unique-colors -format '%k %[pixel:p{0,0}]' info:)" = \
            "1 srgb(48,0,0)" ]
}

start_virtual_display
"$newsmag" --write-issue "$issue" > /dev/null || die "--write-issue failed"
cp "$members" "$work/members.good"
make_references

start_app "$newsmag" --issue "$issue" --watch --window 640x480
find_app_window
walk_to_members "$work/ref" "$step_timeout"
say "ok: the reader is on the first MEMBERS screen"

# A changed text: shown there, as the runner shows the changed copy.
save_members 's/Kestrel - Marc Aubreton/Kestrel - Marc Aubretin, editor/'
make_references
await members "after a good save"
say "ok: a good save shows the changed screen where the reader is"

# A faulty save: the problem on standard error and over the picture; the
# changed screen stays.
save_members 's/^ 7  1   1 |Kestrel/99  1   1 |Kestrel/'
deadline=$(deadline_in "$step_timeout")
until grep -q "^$members:[0-9]*: " "$work/app.err"; do
    before "$deadline" || die "no FILE:LINE message on standard error after a faulty save: $(tail -n3 "$work/app.err")"
    sleep 0.05
done
say "ok: standard error says $(grep "^$members:" "$work/app.err" | head -n1)"
deadline=$(deadline_in "$step_timeout")
until shoot_window "$work/shot.png" 2> /dev/null && sample_screen_pixels "$work/shot.png" "$work/seen.ppm" &&
    shows_band_over "$work/ref/members.png"; do
    before "$deadline" || die "no band over the changed screen after a faulty save"
    app_running || die "the program ended after a faulty save"
    sleep 0.05
done
cp "$work/shot.png" "$work/band.png"
say "ok: a faulty save shows its problem over the picture, the last good screen under it"

# The next good save clears the band, and says so on standard error, so
# that the terminal's last line is not the problem it mended.
save_members 's/Kestrel - Marc Aubreton/Kestrel - Marc Aubreton/'
make_references
await members "after the next good save"
[ "$(tail -n1 "$work/app.err")" = "$issue: read again, no errors" ] ||
    die "standard error's last line after the next good save: $(tail -n1 "$work/app.err")"
say "ok: the next good save clears the band and says so"

kill -TERM "$app_pid"
wait_app_exit "$step_timeout"
[ "$app_status" -eq 0 ] || die "the program ended with $app_status, not 0, at SIGTERM"
say "PASS: live preview in a real window"
