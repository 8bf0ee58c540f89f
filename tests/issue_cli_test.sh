#!/usr/bin/env bash
# --issue FOLDER on the command line of the runner, the exporter and the
# window: a changed copy of the built-in issue is shown with its change; a
# faulty folder is refused before anything runs or is written (and before
# any window opens), with FILE:LINE on standard error and exit status 5.
# usage: issue_cli_test.sh NEWSMAG_REPLAY NEWSMAG_EXPORT SOURCE_DIR [NEWSMAG]
set -uo pipefail
replay=$1
export=$2
source=$3
window=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

issue=$work/issue
mkdir -p "$issue/pages" "$issue/assets/fonts"
for page in "$source"/app/pages/*.txt; do
    [ "$(basename "$page")" = CMakeLists.txt ] || cp "$page" "$issue/pages/"
done
cp "$source"/assets/title_picture.png "$source"/assets/menu_palette.txt "$issue/assets/"
cp "$source"/assets/fonts/*_font.* "$issue/assets/fonts/"

# A good folder: the unchanged copy looks like the built-in issue, a
# changed date shows in the main menu.
printf 'key Enter\nsnap menu\n' > "$work/script"
mkdir "$work/builtin" "$work/copy" "$work/changed"
"$replay" --out "$work/builtin" "$work/script" 2> /dev/null || fail "the runner failed"
"$replay" --issue "$issue" --out "$work/copy" "$work/script" 2> "$work/err" || fail "the runner refused a good issue: $(cat "$work/err")"
cmp -s "$work/builtin/menu.png" "$work/copy/menu.png" || fail "the unchanged copy looks different"
sed -i 's/|12 AUGUST 1995/|1 MARCH 1996/' "$issue/pages/main_menu.txt"
"$replay" --issue "$issue" --out "$work/changed" "$work/script" 2> /dev/null || fail "the runner refused a changed issue"
cmp -s "$work/builtin/menu.png" "$work/changed/menu.png" && fail "the changed date does not show"

sed -i 's/|Kestrel - Marc Aubreton/|Kestrel - MARC AUBRETON/' "$issue/pages/members.txt"
"$export" --issue "$issue" --out "$work/site" 2> "$work/err" || fail "export of a good issue failed: $(cat "$work/err")"
grep -q "Kestrel - MARC AUBRETON" "$work/site/transcript.txt" || fail "the changed text is not in the transcript"
grep -q "Kestrel - Marc Aubreton" "$work/site/transcript.txt" && fail "the built-in text is in the transcript"

# A faulty folder, refused by each program alike.
sed -i 's/^ 7  1   1 |Kestrel/27  1   1 |Kestrel/' "$issue/pages/members.txt"
refused() {  # PROGRAM ARGS...: exit status 5 and the file and line named
    "$@" > "$work/out" 2> "$work/err"; local status=$?
    [ "$status" -eq 5 ] || fail "$1 on a faulty issue: exit status $status, not 5"
    grep -q "^$issue/pages/members.txt:9: row 27 is outside 1..20$" "$work/err" || fail "$1: no FILE:LINE message: $(cat "$work/err")"
}
refused "$replay" --issue "$issue" --out "$work/copy" "$work/script"
refused "$export" --issue "$issue" --out "$work/bad"
[ ! -e "$work/bad" ] || fail "a faulty issue wrote a site"
if [ -n "$window" ]; then
    # No display either: the folder is refused first (else it would be 3).
    DISPLAY= WAYLAND_DISPLAY= refused "$window" --issue "$issue"
fi

"$export" --issue "$work/none" --tour-script > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 5 ] || fail "a missing folder: exit status $status, not 5"
grep -q "^$work/none/pages: cannot list the folder" "$work/err" || fail "a missing folder: $(cat "$work/err")"
echo "--issue: all checks passed"
