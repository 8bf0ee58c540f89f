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
# Editors' lock files, auto-saves and backups, and hidden files, are no
# page files: a good folder stays good beside them (a lock is a dangling
# link; the hidden file would be refused as a page).
ln -s "user@host.1234:1700000000" "$issue/pages/.#members.txt"
printf 'not a page\n' > "$issue/pages/.members.txt"
cp "$issue/pages/members.txt" "$issue/pages/members.txt~"
cp "$issue/pages/members.txt" "$issue/pages/#members.txt#"
good=$work/good
cp -r "$issue" "$good"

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

# What the web edition's page reads to show the folder: every file the
# programs read, listed, and nothing else; the map of its text panel, which
# the program makes from the folder (--web-map writes it), has the changed
# text.
touch "$issue/pages/notes.md"
"$export" --issue "$issue" --web-issue 2> "$work/err" || fail "--web-issue failed: $(cat "$work/err")"
python3 - "$issue" <<'PY' || fail "web-issue.json does not list the folder's files alone"
import json, os, sys
folder = sys.argv[1]
written = json.load(open(os.path.join(folder, "web-issue.json")))
pages = sorted("pages/" + name for name in os.listdir(os.path.join(folder, "pages"))
               if name.endswith(".txt") and not name.startswith("."))
art = ["assets/" + name for name in ("title_picture.png", "menu_palette.txt", "fonts/large_font.txt",
                                     "fonts/large_font.png", "fonts/menu_font.txt", "fonts/menu_font.png")]
assert written == {"files": pages + art}, written
PY
"$export" --issue "$issue" --web-map "$work/map.js" 2> "$work/err" || fail "--web-map failed: $(cat "$work/err")"
grep -qF '"text":"Kestrel - MARC AUBRETON"' "$work/map.js" || fail "the map of the issue lacks its changed text"
# Names the web edition's page would refuse: the folder's own or a page
# file's. Each is said, the status is 5 and nothing is written.
rule="(the page takes letters, digits, '-', '_' and '.', not '.' first)"
unserved=(
    "my issue" "" "my issue: the web edition cannot show a folder named 'my issue' $rule"
    ".hidden" "" ".hidden: the web edition cannot show a folder named '.hidden' $rule"
    "été" "" "été: the web edition cannot show a folder named '\\xc3\\xa9t\\xc3\\xa9' $rule"
    "named" "my members.txt" "named/pages/my members.txt: the web edition cannot read a file named 'my members.txt' $rule"
)
for ((i = 0; i < ${#unserved[@]}; i += 3)); do
    folder=$work/${unserved[i]}
    rm -rf "$folder" && cp -r "$good" "$folder"
    [ -z "${unserved[i + 1]}" ] || mv "$folder/pages/members.txt" "$folder/pages/${unserved[i + 1]}"
    "$export" --issue "$folder" --web-issue > /dev/null 2> "$work/err"; status=$?
    [ "$status" -eq 5 ] || fail "--web-issue of ${unserved[i]}: exit status $status, not 5"
    grep -qxF "$work/${unserved[i + 2]}" "$work/err" || fail "--web-issue of ${unserved[i]}: $(cat "$work/err")"
    [ ! -e "$folder/web-issue.json" ] || fail "--web-issue of ${unserved[i]} wrote web-issue.json"
done
"$export" --web-issue > /dev/null 2>&1; status=$?
[ "$status" -eq 2 ] || fail "--web-issue without --issue: exit status $status, not 2"

# Faulty folders, each refused by every program alike: a table of an edit
# (a command run in a good copy) and the line that must name its fault.
faults=(
    "sed -i 's/^ 7  1   1 |Kestrel/27  1   1 |Kestrel/' pages/members.txt"
    "pages/members.txt:9: row 27 is outside 1..20"
    "sed -i 's/^ 6  1 124 |All tracks, programs, pictures$/&, texts/' pages/legal.txt"
    "pages/legal.txt:8: text at column 34 touches the header's fan; row 6 has room up to column 33"
    "sed -i 's/|Kestrel - Marc Aubreton/|Kestrel - Marc %ubreton/' pages/members.txt"
    "pages/members.txt:9: the grid font has no '%' (column 16)"
    "sed -i 's/^title 95 |MEMBERS :/title 95 |Members :/' pages/members.txt"
    "pages/members.txt:6: the title font has no 'e', 'm', 'b', 'r', 's' (it has A-Z 0-9 ! ' * , - . / : [ ] and space)"
    "sed -i 's/|MEMBERS$/|MEMBER%/' pages/catalogue.txt"
    "pages/catalogue.txt:30: the menu font has no '%' (it has A-Z 0-9 ! & ' ( ) * + , - . / : ? [ ] and space)"
    "sed -i 's/^item 5  70   12  71 262  80  releases /item 5  70    0   0 262  80  releases /' pages/catalogue.txt"
    "pages/catalogue.txt:24: the hit rectangle (0, 0, 262, 80) holds the pointer's home (1, 1), where every screen puts the pointer"
    "sed -i 's/|12 AUGUST 1995/&, A.D./' pages/main_menu.txt"
    "pages/main_menu.txt:4: 'date' has 20 characters; row 20 has room for 14 (columns 1-14)"
    "head -c 4194305 /dev/zero > pages/notes.txt"
    "pages/notes.txt: cannot read the file: it is larger than 4 MiB, the limit"
    "head -c 200 assets/title_picture.png > assets/title_picture.tmp && mv assets/title_picture.tmp assets/title_picture.png"
    "assets/title_picture.png: the file ends too early: it was cut short, so save it again from your editor"
    # Checks of what the program meets at run time: a font too large for its
    # heap (it would end with 203 at the first menu), line ends of CR alone.
    "sed -i 's/^glyph-size .*/glyph-size 100 199/; s/^columns .*/columns 1/; s/^characters .*/characters ABCDEFGHIJKLMNOPQRSTUVWXYZ/' assets/fonts/menu_font.txt"
    "assets/fonts/menu_font.txt:5: 26 glyphs of 100 x 199 and the space the program adds take 537300 bytes; the program's font heap holds 409600"
    "tr '\\n' '\\r' < pages/members.txt > members && mv members pages/members.txt"
    "pages/members.txt:1: the first line ends in a carriage return alone (classic Mac OS line ends); save the file with LF or CR LF line ends"
    # What is no regular file of the folder's own is refused at once, never
    # waited on.
    "mkfifo pages/zz.txt"
    "pages/zz.txt: cannot read the file: it is a named pipe, not a regular file"
    "rm assets/menu_palette.txt && mkfifo assets/menu_palette.txt"
    "assets/menu_palette.txt: cannot read the file: it is a named pipe, not a regular file"
    "ln -s /dev/stdin pages/zz.txt"
    "pages/zz.txt: cannot open the file: it is a symbolic link, not a regular file"
    "mv assets/title_picture.png assets/title.png && ln -s title.png assets/title_picture.png"
    "assets/title_picture.png: cannot open the file: it is a symbolic link, not a regular file"
    "mv assets/fonts assets/fonts.real && ln -s fonts.real assets/fonts"
    "assets/fonts: it is a symbolic link, not a folder of the issue's own"
    "python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind(\"pages/zz.txt\")'"
    "pages/zz.txt: cannot open the file: it is a socket, not a regular file"
    # The folder's budgets: links to one file cost no disk, but each is read.
    "for i in \$(seq 257); do ln pages/bbs.txt pages/x\$i.txt; done"
    "pages: more than 256 page files, the most an issue folder holds"
    "head -c 4000000 /dev/zero > pages/a.txt && for i in \$(seq 9); do ln pages/a.txt pages/a\$i.txt; done"
    "pages/a8.txt: cannot read the file: the folder's files come to more than 32 MiB, the limit"
)
refused() {  # LINE PROGRAM ARGS...: exit status 5 and LINE on standard error
    local line=$1; shift
    timeout 10 "$@" > "$work/out" 2> "$work/err" < /dev/null; local status=$?
    [ "$status" -eq 5 ] || fail "$1 on a faulty issue ($line): exit status $status, not 5"
    grep -qxF "$line" "$work/err" || fail "$1: no '$line' but: $(cat "$work/err")"
}
for ((i = 0; i < ${#faults[@]}; i += 2)); do
    rm -rf "$issue" && cp -r "$good" "$issue"
    (cd "$issue" && eval "${faults[i]}") || fail "the edit '${faults[i]}' failed"
    line=$issue/${faults[i + 1]}
    refused "$line" "$replay" --issue "$issue" --out "$work/copy" "$work/script"
    refused "$line" "$export" --issue "$issue" --out "$work/bad"
    [ ! -e "$work/bad" ] || fail "a faulty issue wrote a site ($line)"
    refused "$line" "$export" --issue "$issue" --web-issue
    [ ! -e "$issue/web-issue.json" ] || fail "a faulty issue wrote web-issue.json ($line)"
    if [ -n "$window" ]; then
        # No display either: the folder is refused first (else it would be 3).
        DISPLAY='' WAYLAND_DISPLAY='' refused "$line" "$window" --issue "$issue"
    fi
done

"$export" --issue "$work/none" --tour-script > "$work/out" 2> "$work/err"; status=$?
[ "$status" -eq 5 ] || fail "a missing folder: exit status $status, not 5"
grep -q "^$work/none/pages: cannot list the folder" "$work/err" || fail "a missing folder: $(cat "$work/err")"
echo "--issue: all checks passed"
