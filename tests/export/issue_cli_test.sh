#!/usr/bin/env bash
# newsmag-export --issue FOLDER: a changed copy of the built-in issue is
# exported with its change; a faulty folder is refused before anything is
# written, with FILE:LINE on standard error and exit status 5.
# usage: issue_cli_test.sh NEWSMAG_EXPORT SOURCE_DIR
set -uo pipefail
tool=$1
source=$2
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

sed -i 's/|Kestrel - Marc Aubreton/|Kestrel - MARC AUBRETON/' "$issue/pages/members.txt"
"$tool" --issue "$issue" --out "$work/site" 2> "$work/err" || fail "export of a good issue failed: $(cat "$work/err")"
grep -q "Kestrel - MARC AUBRETON" "$work/site/transcript.txt" || fail "the changed text is not in the transcript"
grep -q "Kestrel - Marc Aubreton" "$work/site/transcript.txt" && fail "the built-in text is in the transcript"

sed -i 's/^ 7  1   1 |Kestrel/27  1   1 |Kestrel/' "$issue/pages/members.txt"
"$tool" --issue "$issue" --out "$work/bad" > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 5 ] || fail "a faulty issue: exit status $status, not 5"
grep -q "^$issue/pages/members.txt:9: " "$work/err" || fail "no FILE:LINE message: $(cat "$work/err")"
[ ! -e "$work/bad" ] || fail "a faulty issue wrote a site"

"$tool" --issue "$work/none" --tour-script > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 5 ] || fail "a missing folder: exit status $status, not 5"
grep -q "^$work/none/pages: cannot list the folder" "$work/err" || fail "a missing folder: $(cat "$work/err")"
echo "newsmag-export --issue: all checks passed"
