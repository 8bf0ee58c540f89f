#!/usr/bin/env python3
"""How evenly a window shows the 320 x 200 picture's pixels.

    even_pixels.py SHOT.ppm REFERENCE.ppm X Y W H

SHOT is a screenshot of the window, REFERENCE the runner's snapshot of the
same moment, X Y W H the picture's rectangle in SHOT. For every picture row
that differs in colour from both its neighbours (in some column), the
device pixels down the middle of that column are split between the rows
they show, a pixel blended from two rows counted by each row's share of
its colour; the row's area is the sum of its shares. Columns likewise.
Every pixel should cover H / 200 device rows and W / 320 device columns.

Prints the largest difference found and exits 1 when it is more than a
quarter of a device pixel (nearest-neighbour scaling to a non-integer size
misses by up to a whole pixel), 2 when it cannot measure.
"""
import sys

TOLERANCE = 0.25


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # Binary PPM: "P6", width, height, maximum, one whitespace, pixels.
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, lambda x, y: tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])


def share_of_second(seen, first, second):
    """How much of `second` is in `seen`, a blend of the two colours."""
    d = [b - a for a, b in zip(first, second)]
    return min(1.0, max(0.0, sum((s - a) * e for s, a, e in zip(seen, first, d)) / sum(e * e for e in d)))


def deviations(shot_at, ref_at, origin, extent, count, across_origin, across_extent, across_count):
    """Each picture line's device area minus the ideal, along one axis:
    shot_at(along, across) and ref_at(line, other) read the screenshot and
    the reference with that axis first."""
    size = extent / count
    found = []
    for other in range(across_count):
        # The device line through the middle of picture line `other`.
        middle = across_origin + int((other + 0.5) * across_extent / across_count)
        for line in range(1, count - 1):
            before, here, after = ref_at(line - 1, other), ref_at(line, other), ref_at(line + 1, other)
            if before == here or here == after:
                continue
            area = 0.0
            first = int(line * size) - 2
            last = int((line + 1) * size) + 2
            for device in range(first, last + 1):
                centre = (device + 0.5) / size  # in picture lines
                low = int(centre - 0.5) if centre >= 0.5 else -1
                if low not in (line - 1, line):
                    continue
                t = share_of_second(shot_at(origin + device, middle), ref_at(low, other), ref_at(low + 1, other))
                area += t if low + 1 == line else 1 - t
            found.append(area - size)
    return found


def main():
    if len(sys.argv) != 7:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    shot_w, shot_h, shot = read_ppm(sys.argv[1])
    ref_w, ref_h, ref = read_ppm(sys.argv[2])
    x, y, w, h = (int(v) for v in sys.argv[3:7])
    if (ref_w, ref_h) != (320, 200) or x < 0 or y < 0 or x + w > shot_w or y + h > shot_h:
        print("even_pixels: the picture rectangle or the reference does not fit", file=sys.stderr)
        return 2
    # shot(x, y) and ref(x, y) take the column first; rows run along y.
    rows = deviations(lambda a, b: shot(b, a), lambda a, b: ref(b, a), y, h, 200, x, w, 320)
    columns = deviations(shot, ref, x, w, 320, y, h, 200)
    if not rows or not columns:
        print("even_pixels: the picture has no rows or columns to measure", file=sys.stderr)
        return 2
    worst_row = max(rows, key=abs)
    worst_column = max(columns, key=abs)
    print(f"rows: {len(rows)} measured, each {h / 200:.3f} device pixels, worst off by {worst_row:+.3f}; "
          f"columns: {len(columns)} measured, each {w / 320:.3f}, worst off by {worst_column:+.3f}")
    return 0 if max(abs(worst_row), abs(worst_column)) <= TOLERANCE else 1


if __name__ == "__main__":
    sys.exit(main())
