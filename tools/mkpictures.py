#!/usr/bin/env python3
"""Draws the program's icon and mouse pointers and writes them as .ico/.cur.

Pure Python, no imaging library: the icon is drawn from a few shapes with
4 x 4 supersampling (edges that fall on pixel boundaries stay sharp, round
ones get smooth alpha); the pointers are pixel art, hard-edged like the
system's own.

Every image is 32 bits per pixel with alpha, plus the 1-bit AND mask that
systems without alpha support use (a pixel is masked out where alpha is below
half).

Usage: mkpictures.py OUTPUT_FOLDER
Writes oskadel.ico (16, 32 and 48 pixels), hand_point.cur, hand_open.cur and
split_lr.cur.  The output is the same byte for byte on every run.
"""

import math
import os
import struct
import sys

# ---------------------------------------------------------------------------
# Colours (R, G, B).

OUTLINE = (64, 64, 72)
PAGE = (255, 255, 255)
PAGE_SHADE = (226, 230, 238)
HEADER = (196, 40, 44)
HEADER_DARK = (150, 26, 30)
RING = (90, 90, 100)
SUN = (250, 176, 32)
SUN_EDGE = (222, 120, 20)
MOON = (56, 96, 176)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------------------
# Icon: a calendar page with a red header and two binder rings, a sun on the
# left and a crescent moon on the right (the solar and the lunar calendar).

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def difference(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def pixel_art(x0, y0, rows):
    """Whole pixels marked '#' in rows, top-left at (x0, y0)."""
    cells = {(x0 + x, y0 + y) for y, row in enumerate(rows)
             for x, ch in enumerate(row) if ch == "#"}
    return lambda x, y: (int(x), int(y)) in cells


def sun_rays(cx, cy, r0, r1, width, count=8):
    """Short straight rays from radius r0 to r1."""
    def inside(x, y):
        dx, dy = x - cx, y - cy
        dist = math.hypot(dx, dy)
        if not (r0 <= dist <= r1):
            return False
        for k in range(count):
            a = 2 * math.pi * k / count
            ux, uy = math.cos(a), math.sin(a)
            along = dx * ux + dy * uy
            across = abs(-dx * uy + dy * ux)
            if along > 0 and across <= width / 2:
                return True
        return False
    return inside


def icon_shapes(size):
    """The shapes of the icon at one size, in drawing order."""
    if size == 16:
        return [
            (round_rect(1, 2, 15, 16, 1.5), OUTLINE),
            (rect(2, 6, 14, 15), PAGE),
            (rect(2, 3, 14, 6), HEADER),
            (rect(4, 1, 6, 5), RING),
            (rect(10, 1, 12, 5), RING),
            # Too small for round shapes to stay sharp: pixel art.
            (pixel_art(2, 8, [".###.",
                              "#####",
                              "#####",
                              "#####",
                              ".###."]), SUN),
            (pixel_art(8, 7, ["..##..",
                              ".##...",
                              "##....",
                              "##....",
                              "###...",
                              ".#####",
                              "..###."]), MOON),
        ]
    if size == 32:
        return [
            (round_rect(2, 4, 30, 31, 3), OUTLINE),
            (round_rect(3, 12, 29, 30, 2), PAGE),
            (rect(3, 27, 29, 30), PAGE_SHADE),
            (round_rect(3, 5, 29, 13, 2), HEADER),
            (rect(3, 11, 29, 12), HEADER_DARK),
            (round_rect(8, 1, 11, 9, 1.2), RING),
            (round_rect(21, 1, 24, 9, 1.2), RING),
            (sun_rays(11, 20, 4.4, 6.6, 1.6), SUN_EDGE),
            (disc(11, 20, 4.2), SUN_EDGE),
            (disc(11, 20, 3.3), SUN),
            (difference(disc(21.5, 20, 5.2), disc(24.2, 18.4, 4.4)), MOON),
        ]
    if size == 48:
        return [
            (round_rect(3, 6, 45, 46, 4), OUTLINE),
            (round_rect(5, 18, 43, 44, 3), PAGE),
            (rect(5, 40, 43, 44), PAGE_SHADE),
            (round_rect(5, 8, 43, 19, 3), HEADER),
            (rect(5, 17, 43, 19), HEADER_DARK),
            (round_rect(12, 2, 16, 13, 1.8), RING),
            (round_rect(32, 2, 36, 13, 1.8), RING),
            (sun_rays(16.5, 30, 6.8, 10, 2.4), SUN_EDGE),
            (disc(16.5, 30, 6.3), SUN_EDGE),
            (disc(16.5, 30, 5.1), SUN),
            (difference(disc(32, 30, 7.8), disc(36, 27.6, 6.6)), MOON),
        ]
    raise ValueError(size)


def render(size, shapes, samples=4):
    """Returns rows of (r, g, b, a) pixels, top row first."""
    pixels = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for py in range(size):
        row = []
        for px in range(size):
            # Composite the shapes "over" each other, per sample.
            acc = [0.0, 0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    colour = None
                    for inside, c in shapes:
                        if inside(px + ox, py + oy):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = samples * samples
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                # Colour averaged over the covered samples, alpha = coverage.
                row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                            round(acc[2] / acc[3]), round(255 * acc[3] / n)))
        pixels.append(row)
    return pixels


# ---------------------------------------------------------------------------
# Pointers: 32 x 32 pixel art.  'X' black, 'o' white, '.' transparent.
# The hot spot is marked by '@' (a black pixel), '*' (a white one) or '+' (a
# transparent one).

HAND_POINT = """
......@X........................
.....XooX.......................
.....XooX.......................
.....XooX.......................
.....XooX.......................
.....XooX.......................
.....XooXXX.....................
.....XooXooXXX..................
.....XooXooXooXX................
.....XooXooXooXoX...............
.XXX.XooXooXooXooX..............
.XooXXooooooooXooX..............
.XoooXoooooooooooX..............
..XooXoooooooooooX..............
..XoooooooooooooX...............
...XooooooooooooX...............
...XoooooooooooX................
....XooooooooooX................
....XoooooooooX.................
.....XooooooooX.................
.....XooooooooX.................
.....XXXXXXXXXX.................
................................
................................
................................
................................
................................
................................
................................
................................
................................
................................
"""

HAND_OPEN = """
................................
..........XX....................
.......XXXooXXX.................
......XooXooXooX................
......XooXooXooXXX..............
......XooXooXooXooX.............
......XooXooXooXooX.............
......XooXooXooXooX.............
..XX..XooXooXooXooX.............
.XooX.XooXooXooXooX.............
.XooX.XooXooXooXooX.............
..XooXXoooooooooooX.............
...Xoooooo*oooooooX.............
...XooooooooooooooX.............
....XoooooooooooooX.............
....XoooooooooooooX.............
.....XooooooooooooX.............
.....XoooooooooooX..............
......XooooooooooX..............
......XooooooooooX..............
......XooooooooooX..............
......XXXXXXXXXXXX..............
................................
................................
................................
................................
................................
................................
................................
................................
................................
................................
"""

SPLIT_LR = """
................................
................................
................................
................................
................................
................................
............XXX.XXX.............
............XoX.XoX.............
............XoX.XoX.............
............XoX.XoX.............
............XoX.XoX.............
.......X....XoX.XoX....X........
......XX....XoX.XoX....XX.......
.....XoX....XoX.XoX....XoX......
....XooXXXXXXoX.XoXXXXXXooX.....
...XooooooooooX+XooooooooooX....
....XooXXXXXXoX.XoXXXXXXooX.....
.....XoX....XoX.XoX....XoX......
......XX....XoX.XoX....XX.......
.......X....XoX.XoX....X........
............XoX.XoX.............
............XoX.XoX.............
............XoX.XoX.............
............XoX.XoX.............
............XXX.XXX.............
................................
................................
................................
................................
................................
................................
................................
"""


def parse_art(art):
    """Pixel art -> (rows of RGBA pixels, hot spot (x, y))."""
    lines = [line for line in art.strip("\n").split("\n")]
    if len(lines) != 32 or any(len(line) != 32 for line in lines):
        raise ValueError("pointer art must be 32 x 32")
    palette = {".": (0, 0, 0, 0), "+": (0, 0, 0, 0),
               "X": BLACK + (255,), "@": BLACK + (255,),
               "o": WHITE + (255,), "*": WHITE + (255,)}
    hot = None
    pixels = []
    for y, line in enumerate(lines):
        pixels.append([palette[ch] for ch in line])
        for x, ch in enumerate(line):
            if ch in "@*+":
                if hot is not None:
                    raise ValueError("more than one hot spot")
                hot = (x, y)
    if hot is None:
        raise ValueError("no hot spot")
    return pixels, hot


# ---------------------------------------------------------------------------
# .ico / .cur writer.

def dib(pixels):
    """BITMAPINFOHEADER + BGRA rows (bottom-up) + AND mask (bottom-up)."""
    height = len(pixels)
    width = len(pixels[0])
    mask_stride = ((width + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def write_icon_file(path, images, cursor_hot=None):
    """images: list of pixel rows; cursor_hot: None for .ico, (x, y) for .cur."""
    kind = 1 if cursor_hot is None else 2
    blobs = [dib(p) for p in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for pixels, blob in zip(images, blobs):
        size = len(pixels)
        if cursor_hot is None:
            planes, bits = 1, 32
        else:
            planes, bits = cursor_hot
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0,
                           planes, bits, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: mkpictures.py OUTPUT_FOLDER")
    folder = sys.argv[1]
    write_icon_file(os.path.join(folder, "oskadel.ico"),
                    [render(s, icon_shapes(s)) for s in (16, 32, 48)])
    for name, art in (("hand_point.cur", HAND_POINT),
                      ("hand_open.cur", HAND_OPEN),
                      ("split_lr.cur", SPLIT_LR)):
        pixels, hot = parse_art(art)
        write_icon_file(os.path.join(folder, name), [pixels], cursor_hot=hot)
        print(f"{name}: hot spot {hot[0]},{hot[1]}")


if __name__ == "__main__":
    main()
