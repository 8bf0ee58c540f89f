#!/usr/bin/env python3
"""What SDL's disk audio driver wrote (raw 16-bit stereo) against offline
renders (WAV files of newsmag-music), byte for byte.

  audio_compare.py prefix DISK WAV [--paused]
      DISK is the start of WAV's samples; with --paused, once the buffers
      of silence that a paused device writes are left out.
  audio_compare.py switch DISK WAV_A WAV_B
      DISK is the start of WAV_A and then, from a buffer's boundary on, the
      start of WAV_B.

A device writes silence until the program unpauses it, just after it
opens: buffers of silence at the start of DISK (and of a render) are left
out. Prints what it found on one line; exit status 1 when DISK is not so,
or holds less than half a second.
"""
import sys

WAV_HEADER = 44
BUFFER = 1024 * 4  # 1024 frames of 4 bytes, which divide the device's buffer
LEAST = 44100 * 4 // 2


def without_leading_silence(data):
    start = 0
    while data[start:start + BUFFER] == bytes(BUFFER):
        start += BUFFER
    return data[start:]


def samples(path):
    with open(path, "rb") as f:
        return without_leading_silence(f.read()[WAV_HEADER:])


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def first_difference(a, b):
    n = min(len(a), len(b))
    for i in range(0, n, 4096):
        if a[i:i + 4096] != b[i:i + 4096]:
            return i + next(j for j in range(4096) if a[i + j] != b[i + j])
    return n


def main():
    mode, disk_path = sys.argv[1], sys.argv[2]
    with open(disk_path, "rb") as f:
        disk = without_leading_silence(f.read())
    if mode == "prefix":
        wav = samples(sys.argv[3])
        if "--paused" in sys.argv[4:]:
            silent = bytes(BUFFER)
            pieces = [disk[i:i + BUFFER] for i in range(0, len(disk), BUFFER)]
            kept = [p for p in pieces if p != silent[:len(p)]]
            print(f"{len(pieces) - len(kept)} silent buffers while paused")
            if len(kept) == len(pieces):
                fail("no silence while paused")
            disk = b"".join(kept)
        if len(disk) < LEAST:
            fail(f"only {len(disk)} bytes")
        at = first_difference(disk, wav)
        if at < len(disk):
            fail(f"differs from the render at byte {at} of {len(disk)}")
        print(f"the same {len(disk)} bytes as the render")
    elif mode == "switch":
        a, b = samples(sys.argv[3]), samples(sys.argv[4])
        for at in range(BUFFER, len(disk), BUFFER):
            if disk[:at] == a[:at] and disk[at:] == b[:len(disk) - at]:
                if at < LEAST // 2 or len(disk) - at < LEAST // 2:
                    fail(f"switched at byte {at} of {len(disk)}: too near an end")
                print(f"the first tune for {at} bytes, then the next from its start for {len(disk) - at}")
                return
        fail(f"no switch from the first tune to the start of the next in {len(disk)} bytes")
    else:
        fail("unknown mode " + mode)


main()
