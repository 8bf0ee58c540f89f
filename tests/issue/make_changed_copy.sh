#!/usr/bin/env bash
# Makes a changed copy of the built-in issue in folder DIR, the fixture of
# the tests that check what the runner, the window, the page and the live
# preview show of an edited issue. It starts from `NEWSMAG --write-issue DIR`
# and changes one thing of each kind an editor changes: a page text (the
# third line of the first MEMBERS screen, pages/members.txt row 9, now
# " Music, founder, editor of our issues"); a palette entry (entry 25 of
# assets/menu_palette.txt, the green of Vortigan's lines on that screen,
# now magenta 58 30 58); the title picture (assets/title_picture.png, the
# 32 x 30 pixels at x 4..35, y 60..89 left of the logo, now orange, palette
# index 162); and one screen more in a sequence (MEMBERS gets a third
# screen, a new member in the inks of its first two, so its second screen
# now ends with NEXT). Every new text uses only letters that the built-in
# MEMBERS screens show in the same ink, so a test can put together what the
# screens must look like from the built-in issue's own pictures.
# usage: make_changed_copy.sh NEWSMAG DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 NEWSMAG DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
"$1" --write-issue "$2" > /dev/null
members=$2/pages/members.txt
palette=$2/assets/menu_palette.txt

# Each edit must find its line: a changed built-in issue fails here, not in
# the tests that use the copy.
edit() {  # FILE SED_EXPRESSION: exactly one line changes
    local before
    before=$(cat "$1")
    sed -i "$2" "$1"
    [ "$(diff <(printf '%s\n' "$before") "$1" | grep -c '^>')" -eq 1 ] ||
        { echo "make_changed_copy.sh: '$2' does not change one line of $1" >&2; exit 1; }
}
edit "$members" 's/^ 9  1   1 | Music, founder, sysop of our world HQ$/ 9  1   1 | Music, founder, editor of our issues/'
edit "$members" "\$s/^end exit\$/end next/"
cat >> "$members" <<'PAGE'

screen
 8  1   1 |Aster - Lotta Presser, 23 years
 9  1   1 | ASTER@EXAMPLE.ORG - Music
10  1   8 | Music, sysop of our Irish HQ
end exit
PAGE
edit "$palette" 's/^ 25 30 58 30 .*/ 25 58 30 58   # magenta; text of code 5 (Vortigan)/'
python3 "$here/indexed_png.py" fill "$2/assets/title_picture.png" 4 60 32 30 162
