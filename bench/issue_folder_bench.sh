#!/usr/bin/env bash
# Figures for reading issue folders at the limits the reader sets: elapsed
# time and peak memory (maximum resident size, from /usr/bin/time -v) of
# newsmag-replay --issue showing the main menu, for the built-in issue, the
# largest folder the budgets allow, the worst PNG the reader accepts, and
# what is refused at the limits; then of the magazine map that the web
# page's text panel reads (the program makes it from the folder it read;
# newsmag-export --web-map writes the same) for 10, 100, 1,000 screens and
# the most an issue can have, with the map's size, which should all grow in
# proportion to the screens. Prints; never fails.
#
# usage: bash bench/issue_folder_bench.sh [BUILD_DIR]
BUILD=${1:-build}
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
replay="$BUILD/newsmag-replay"
export_tool="$BUILD/newsmag-export"
newsmag="$BUILD/newsmag"
if [ ! -x "$replay" ] || [ ! -x "$export_tool" ] || [ ! -x "$newsmag" ] || [ ! -x /usr/bin/time ]; then
    echo "issue folder bench: $replay, $export_tool, $newsmag or /usr/bin/time is missing; nothing measured"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'key Enter\nsnap menu\n' > "$work/script"

# The built-in issue as an issue folder, in $1, as editors start one.
builtin_copy() {
    "$newsmag" --write-issue "$1" > /dev/null
}

# One line: what, the folder's size, the exit status, elapsed time, peak
# memory; of the runner showing the main menu, or of the command given.
measure() {
    local what=$1 folder=$2 status
    shift 2
    [ $# -gt 0 ] || set -- "$replay" --issue "$folder" --out "$work/out" "$work/script"
    rm -rf "$work/out" && mkdir "$work/out"
    /usr/bin/time -v "$@" > /dev/null 2> "$work/time"
    status=$(awk -F': ' '/Exit status/ { print $2 }' "$work/time")
    awk -F': ' -v what="$what" -v size="$(du -sb --apparent-size "$folder" | cut -f1)" -v status="$status" '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); elapsed = t[n] + (n > 1 ? 60 * t[n - 1] : 0) }
        /Maximum resident set size/ { rss = $2 }
        END { printf "%-58s %9.1f MB  exit %s  %6.2f s  %7.1f MB peak\n", what, size / 1e6, status, elapsed, rss / 1024 }' \
        "$work/time"
    # A refusal's first line, which /usr/bin/time's report follows.
    [ "$(head -c 1 "$work/time")" != / ] || echo "    $(head -n 1 "$work/time" | sed "s|^$folder/||")"
}

builtin_copy "$work/builtin"
measure "built-in issue" "$work/builtin"

# The largest folder the budgets allow: every page file padded with
# comment lines until all files together come to just under 32 MiB.
largest=$work/largest
builtin_copy "$largest"
python3 - "$largest" <<'PY'
import os, sys
folder = sys.argv[1]
budget = 32 << 20
files = [os.path.join(d, f) for d, _, names in os.walk(folder) for f in names]
left = budget - sum(os.path.getsize(f) for f in files) - 64
pages = sorted(f for f in files if f.endswith(".txt") and "/pages/" in f)
line = "# " + "padding of the page file, a comment the reader skips " * 1 + "\n"
for i, page in enumerate(pages):
    share = min(left // (len(pages) - i), (4 << 20) - os.path.getsize(page))
    with open(page, "a") as out:
        out.write((line * (share // len(line) + 1))[:share - 1] + "\n")
    left -= share
PY
measure "largest folder the budgets allow (pages padded to 32 MiB)" "$largest"

# PNG files: the title picture as a 16 MiB file the reader accepts, the
# worst for its work (a deflate stream of empty blocks around the rows,
# which both the extent check and libpng inflate), and 16 MiB of chunks
# that libpng reads and skips; then a stream that goes on past the picture,
# which the reader refuses.
python3 - "$root/tests/issue" "$work" <<'PY'
import os, struct, sys, zlib
sys.path.insert(0, sys.argv[1])
import indexed_png
work = sys.argv[2]
width, height, palette, rows = indexed_png.read(os.path.join(work, "builtin/assets/title_picture.png"))
raw = b"".join(b"\0" + bytes(row) for row in rows)
limit = 16 << 20

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

def png(idat_chunks, extra=b""):
    head = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    plte = chunk(b"PLTE", palette)
    return indexed_png.SIGNATURE + head + plte + extra + b"".join(idat_chunks) + chunk(b"IEND", b"")

def split(stream, size=1 << 20):
    return [chunk(b"IDAT", stream[i:i + size]) for i in range(0, len(stream), size)]

def stored_stream(empty_blocks):
    empty = b"\x00\x00\x00\xff\xff"  # a stored block, not the last, of no bytes
    last = b"\x01" + struct.pack("<HH", len(raw), len(raw) ^ 0xFFFF) + raw
    return b"\x78\x01" + empty * empty_blocks + last + struct.pack(">I", zlib.adler32(raw))

def save(name, data):
    folder = os.path.join(work, name)
    os.system(f"cp -r {work}/builtin {folder}")
    with open(os.path.join(folder, "assets/title_picture.png"), "wb") as out:
        out.write(data)

overhead = len(png(split(stored_stream(0))))
save("empty_blocks", png(split(stored_stream((limit - overhead - 12 * 20) // 5))))
filler = chunk(b"prVt", b"\0" * ((1 << 20) - 12))
count = (limit - overhead) // len(filler)
save("chunks", png(split(stored_stream(0)), filler * count))
def trailing_stream():
    packer = zlib.compressobj(9)
    parts = [packer.compress(raw)] + [packer.compress(bytes(1 << 20)) for _ in range(1024)]
    return b"".join(parts) + packer.flush()

save("trailing", png(split(trailing_stream())))
PY
measure "title PNG of 16 MiB: empty deflate blocks around the rows" "$work/empty_blocks"
measure "title PNG of 16 MiB: ancillary chunks before the rows" "$work/chunks"
measure "refused: title PNG whose stream goes on for 1 GiB" "$work/trailing"

# Over the budget: 200 hard links to one 4,000,000-byte page file cost no
# disk; read whole, they would take 800 MB.
links=$work/links
builtin_copy "$links"
head -c 4000000 /dev/zero > "$links/pages/a.txt"
for i in $(seq 199); do ln "$links/pages/a.txt" "$links/pages/a$i.txt"; done
measure "refused: 200 links to a 4 MB page file (800 MB unbudgeted)" "$links"

# The magazine map: an issue of N one-line screens in as few sequences as
# the limit of screens a sequence allows, four to a menu, the menus in the
# main menu (16 sequences at most); the export's manifest holds the map.
most_per_sequence=$(sed -n 's/^inline constexpr std::size_t kMostScreensPerSequence = \([0-9]*\);/\1/p' \
    "$root/issue/pages/page_parser.h")
mapped_issue() {
    local folder=$1 screens=$2
    builtin_copy "$folder"
    find "$folder/pages" -name '*.txt' ! -name main_menu.txt -delete
    python3 - "$folder/pages" "$screens" "$most_per_sequence" <<'PY'
import math, os, sys
pages, screens, most = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
sequences = math.ceil(screens / most)
menus = math.ceil(sequences / 4)
rows = ["5  70   12  71 262  80", "5  90   12  91 358 100", "5 110   12 111 166 120", "5 130   10 130 292 140"]
letters = "ABCD"
catalogue = "catalogue\nmenu main exit 60 |QUARNEL TEAM\n"
catalogue += "".join(f"item {rows[m]} menu{letters[m].lower()} |{letters[m]}\n" for m in range(menus))
for s in range(sequences):
    m, i = divmod(s, 4)
    if i == 0:
        catalogue += f"menu menu{letters[m].lower()} next 100 |{letters[m]} :\n"
    catalogue += f"item {rows[i]} Seq{letters[m]}{i} |{letters[m]}{i + 1}\n"
    count = screens // sequences + (1 if s < screens % sequences else 0)
    text = f"sequence Seq{letters[m]}{i}\nmenu menu{letters[m].lower()}\ntitle 95 |{letters[m]}{i + 1}\n"
    for n in range(1, count + 1):
        text += f"screen\n 7  1   1 |Screen {n}\nend {'next' if n < count else 'exit'}\n"
    open(os.path.join(pages, f"seq_{s}.txt"), "w").write(text)
open(os.path.join(pages, "catalogue.txt"), "w").write(catalogue)
PY
}
for screens in 10 100 1000 $((16 * most_per_sequence)); do
    folder=$work/mapped
    rm -rf "$folder"
    mapped_issue "$folder" "$screens"
    measure "$(printf 'map of %5d screens: newsmag-export --web-map' "$screens")" "$folder" \
        "$export_tool" --issue "$folder" --web-map "$work/map.js"
    [ -f "$work/map.js" ] &&
        echo "    map $(stat -c %s "$work/map.js") bytes, $(($(stat -c %s "$work/map.js") / screens)) a screen"
    rm -f "$work/map.js"
done
exit 0
