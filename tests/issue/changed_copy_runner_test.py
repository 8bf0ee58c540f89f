#!/usr/bin/env python3
"""newsmag-replay --issue shows exactly what the changed copy of the built-in
issue changes (tests/issue/make_changed_copy.sh): the title picture's
changed pixels and no others, the MEMBERS screens with the changed line and
the extra screen, and the changed palette entry in the DAC; the exporter
counts the extra screen in the sequence's place, and --start opens it.

What the MEMBERS screens must show is put together from the built-in run's
own pictures: every cell of a text line is the cell that the built-in
MEMBERS screens show for that character in that ink, laid on the built-in
screen that ends the same way with its text rows cleared.

usage: changed_copy_runner_test.py NEWSMAG NEWSMAG_REPLAY NEWSMAG_EXPORT
"""
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no cache beside the sources
import indexed_png  # noqa: E402

WIDTH, CELL_WIDTH, CELL_HEIGHT, COLUMNS = 320, 8, 10, 40
PICTURE_LEFT = 78  # the title picture's first column on the screen
SCRIPT = """snap title
key Enter
click 100 115  # INFOS
click 100 75   # MEMBERS
snap members-1
click 10 20    # NEXT
snap members-2
click 10 20    # NEXT, or EXIT on a last screen
snap members-3
click 10 20
snap after
"""
MEMBER_SNAPS = ["members-1", "members-2", "members-3"]


def fail(message):
    sys.exit(f"FAIL: {message}")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)}: status {result.returncode}: {result.stderr.strip()}")


def snapshots(replay, folder, issue=None):
    """{name: (video memory, DAC)} of the script's snapshots."""
    os.mkdir(folder)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as file:
        file.write(SCRIPT)
    run(replay, "--raw", "--out", folder, *(["--issue", issue] if issue else []), script)
    taken = {}
    for name in re.findall(r"^snap (\S+)", SCRIPT, re.M):
        with open(os.path.join(folder, name + ".fb"), "rb") as fb, open(os.path.join(folder, name + ".dac"), "rb") as dac:
            taken[name] = (bytearray(fb.read()[:WIDTH * 200]), dac.read())
    return taken


def screens(page_file):
    """The screens of a page file: [(ending, [(row, column, code, text)])]."""
    found, lines = [], []
    with open(page_file) as file:
        for line in file:
            text_line = re.match(r"\s*(\d+)\s+(\d+)\s+(\d+)\s*\|(.*?)\r?$", line)
            if text_line:
                row, column, code = map(int, text_line.groups()[:3])
                lines.append((row, column, code, text_line.group(4)))
            elif re.match(r"\s*screen\b", line):
                lines = []
            elif re.match(r"\s*end\s", line):
                found.append((line.split()[1], lines))
    return found


def cell_rows(row, column):
    """Where each pixel row of a text cell starts in video memory."""
    return [((row - 1) * CELL_HEIGHT + y) * WIDTH + (column - 1) * CELL_WIDTH for y in range(CELL_HEIGHT)]


def cell(picture, row, column):
    return b"".join(bytes(picture[at:at + CELL_WIDTH]) for at in cell_rows(row, column))


def put_cell(picture, row, column, pixels):
    for y, at in enumerate(cell_rows(row, column)):
        picture[at:at + CELL_WIDTH] = pixels[y * CELL_WIDTH:(y + 1) * CELL_WIDTH]


def glyph_cells(builtin_screens, pictures):
    """{(character, ink): cell pixels} of the built-in MEMBERS screens; a
    character drawn twice in one ink must look the same both times."""
    cells = {}
    for (_, lines), picture in zip(builtin_screens, pictures):
        for row, column, code, text in lines:
            for offset, character in enumerate(text):
                key = (character, code * code % 256)
                pixels = cell(picture, row, column + offset)
                if cells.setdefault(key, pixels) != pixels:
                    fail(f"the built-in issue draws {key} in two ways: cells are no way to predict a screen")
    return cells


def expected_screen(base, base_lines, lines, cells):
    """Built-in screen `base` with the rows of its lines and of `lines`
    cleared, and `lines` drawn cell by cell."""
    picture = bytearray(base)
    blank = next(pixels for (character, _), pixels in cells.items() if character == " ")
    for row in {line[0] for line in base_lines + lines}:
        for column in range(1, COLUMNS + 1):
            put_cell(picture, row, column, blank)
    for row, column, code, text in lines:
        for offset, character in enumerate(text):
            pixels = cells.get((character, code * code % 256))
            if pixels is None:
                fail(f"no built-in MEMBERS screen shows {character!r} in ink {code * code % 256}: the copy's text must keep to those")
            put_cell(picture, row, column + offset, pixels)
    return picture


def palette_file(path):
    entries = {}
    with open(path) as file:
        for line in file:
            fields = line.split("#")[0].split()
            if fields:
                entries[int(fields[0])] = bytes(map(int, fields[1:4]))
    return entries


def differing(a, b):
    return sum(x != y for x, y in zip(a, b))


def check_title(builtin, copy, original_issue, changed_issue):
    """Title: the built-in picture, but where the copy's picture file differs."""
    _, height, _, before = indexed_png.read(os.path.join(original_issue, "assets/title_picture.png"))
    _, _, _, after = indexed_png.read(os.path.join(changed_issue, "assets/title_picture.png"))
    expected, changed = bytearray(builtin["title"][0]), 0
    for y in range(height):
        for x, (old, new) in enumerate(zip(before[y], after[y])):
            if old != new:
                expected[y * WIDTH + PICTURE_LEFT + x] = new
                changed += 1
    if changed == 0:
        fail("the copy's title picture is the built-in one")
    seen = copy["title"][0]
    if seen != expected:
        fail(f"title: {differing(seen, expected)} pixels are not the built-in title with the copy's {changed} changed pixels")
    if copy["title"][1] != builtin["title"][1]:
        fail("title: the DAC is not the title picture's unchanged palette")
    print(f"title: the built-in picture with the copy's {changed} changed pixels, pixel for pixel")


def check_members(builtin, copy, original_issue, changed_issue):
    """MEMBERS: each screen of the copy, from the built-in cells."""
    builtin_screens = screens(os.path.join(original_issue, "pages/members.txt"))
    copy_screens = screens(os.path.join(changed_issue, "pages/members.txt"))
    if len(copy_screens) != len(builtin_screens) + 1:
        fail(f"the copy has {len(copy_screens)} MEMBERS screens, not one more than the built-in {len(builtin_screens)}")
    builtin_pictures = [builtin[name][0] for name in MEMBER_SNAPS[:len(builtin_screens)]]
    cells = glyph_cells(builtin_screens, builtin_pictures)
    for name, (ending, lines) in zip(MEMBER_SNAPS, copy_screens):
        base = next(index for index, screen in enumerate(builtin_screens) if screen[0] == ending)
        expected = expected_screen(builtin_pictures[base], builtin_screens[base][1], lines, cells)
        seen = copy[name][0]
        if seen != expected:
            fail(f"{name}: {differing(seen, expected)} pixels differ from its lines drawn in the built-in cells")
        print(f"{name}: its {len(lines)} lines, drawn in the built-in cells on the built-in '{ending}' screen")
    if copy["after"][0] != builtin["members-3"][0]:
        fail("EXIT on the extra screen does not lead to the INFOS menu")
    print("EXIT on the extra screen leads back to the INFOS menu")


def check_palette(builtin, copy, original_issue, changed_issue):
    """The menu palette: the DAC of a MEMBERS screen takes the changed entries."""
    before = palette_file(os.path.join(original_issue, "assets/menu_palette.txt"))
    after = palette_file(os.path.join(changed_issue, "assets/menu_palette.txt"))
    expected = bytearray(builtin["members-1"][1])
    changed = [index for index in after if after[index] != before[index]]
    if not changed:
        fail("the copy's menu palette is the built-in one")
    for index in changed:
        expected[3 * index:3 * index + 3] = after[index]
    for name in MEMBER_SNAPS:
        if copy[name][1] != expected:
            fail(f"{name}: the DAC is not the built-in one with entries {changed} changed")
    print(f"palette: the DAC is the built-in one with entries {changed} as the copy gives them")


def check_place(export, work, changed_issue):
    """The exporter counts the extra screen where it names a screen's place."""
    site = os.path.join(work, "site")
    run(export, "--issue", changed_issue, "--out", site)
    with open(os.path.join(site, "transcript.txt")) as file:
        places = re.findall(r"MEMBERS, screen \d+ of \d+", file.read())
    if places != [f"MEMBERS, screen {n} of 3" for n in (1, 2, 3)]:
        fail(f"the exporter names the MEMBERS screens {places}")
    print("export: MEMBERS, screen 1 of 3 .. screen 3 of 3")


def check_start(replay, work, copy, changed_issue):
    """--start finds the places of the issue given: the extra screen opens
    as the clicks reach it, and the built-in issue, which lacks it, refuses
    it with status 2."""
    folder = os.path.join(work, "start")
    os.mkdir(folder)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as file:
        file.write("snap members-3\n")
    run(replay, "--raw", "--out", folder, "--issue", changed_issue, "--start", "#/infos/members/3", script)
    with open(os.path.join(folder, "members-3.fb"), "rb") as fb:
        if bytearray(fb.read()[:WIDTH * 200]) != copy["members-3"][0]:
            fail("--start #/infos/members/3 does not show the screen the clicks reach")
    refused = subprocess.run([replay, "--start", "#/infos/members/3", script], capture_output=True, text=True)
    if refused.returncode != 2 or "the issue has no place '#/infos/members/3'" not in refused.stderr:
        fail(f"the built-in issue takes #/infos/members/3: status {refused.returncode}: {refused.stderr.strip()}")
    print("--start: the extra screen opens in the copy, and the built-in issue refuses it")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    newsmag, replay, export = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        original_issue, changed_issue = os.path.join(work, "original"), os.path.join(work, "changed")
        run(newsmag, "--write-issue", original_issue)
        run("bash", os.path.join(here, "make_changed_copy.sh"), newsmag, changed_issue)
        builtin = snapshots(replay, os.path.join(work, "builtin"))
        copy = snapshots(replay, os.path.join(work, "copy"), changed_issue)
        check_title(builtin, copy, original_issue, changed_issue)
        check_members(builtin, copy, original_issue, changed_issue)
        check_palette(builtin, copy, original_issue, changed_issue)
        check_place(export, work, changed_issue)
        check_start(replay, work, copy, changed_issue)
    print("changed copy in the runner: all checks passed")


if __name__ == "__main__":
    main()
