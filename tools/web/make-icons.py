#!/usr/bin/env python3
"""Draws the web app's icons (a knife on the loader's night blue) as PNG
files: icon-192.png, icon-512.png and icon-maskable-512.png (the picture
kept inside the middle 80 %, for launchers that cut icons to a shape).

Shapes are polygons in a unit square, filled by scanlines with four
sub-rows a pixel and exact coverage along each row, so edges are smooth.

Usage: make-icons.py OUT_DIR
"""
import math
import pathlib
import struct
import sys
import zlib

NIGHT = (41, 46, 82)
STEEL = (226, 231, 240)
EDGE = (160, 170, 190)
HANDLE = (255, 176, 31)
RIVET = (120, 70, 10)
APPLE = (232, 64, 72)
LEAF = (90, 190, 90)
SUB_ROWS = 4


def rounded_square(inset, radius, steps=12):
    pts = []
    corners = [(1 - inset - radius, 1 - inset - radius, 0), (inset + radius, 1 - inset - radius, 90),
               (inset + radius, inset + radius, 180), (1 - inset - radius, inset + radius, 270)]
    for cx, cy, start in corners:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def circle(cx, cy, r, steps=48):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def rotated(points, angle, cx=0.5, cy=0.5):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def scaled(points, k, cx=0.5, cy=0.5):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in points]


def knife():
    """The knife upright in the unit square (y down), then turned 40 degrees."""
    blade = [(0.5, 0.10), (0.575, 0.20), (0.575, 0.56), (0.425, 0.56), (0.425, 0.22)]
    spine = [(0.5, 0.10), (0.5, 0.56), (0.425, 0.56), (0.425, 0.22)]
    guard = [(0.385, 0.56), (0.615, 0.56), (0.615, 0.60), (0.385, 0.60)]
    handle = rounded_square_at(0.44, 0.60, 0.56, 0.88, 0.05)
    rivets = [circle(0.5, 0.68, 0.017), circle(0.5, 0.79, 0.017)]
    shapes = [(blade, STEEL), (spine, EDGE), (guard, EDGE), (handle, HANDLE)] + [(r, RIVET) for r in rivets]
    return [(rotated(p, 40), c) for p, c in shapes]


def rounded_square_at(x0, y0, x1, y1, r, steps=8):
    pts = []
    for cx, cy, start in [(x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180), (x1 - r, y0 + r, 270)]:
        for i in range(steps + 1):
            a = math.radians(start + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coverage(points, size):
    """Per-pixel coverage (0..1) of a polygon given in unit coordinates."""
    cover = [[0.0] * size for _ in range(size)]
    pts = [(x * size, y * size) for x, y in points]
    edges = list(zip(pts, pts[1:] + pts[:1]))
    ys = [p[1] for p in pts]
    top, bottom = max(0, int(min(ys))), min(size - 1, int(max(ys)) + 1)
    for py in range(top, bottom + 1):
        row = cover[py]
        for sub in range(SUB_ROWS):
            y = py + (sub + 0.5) / SUB_ROWS
            xs = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0) for (x0, y0), (x1, y1) in edges
                        if (y0 <= y < y1) or (y1 <= y < y0))
            for a, b in zip(xs[0::2], xs[1::2]):
                a, b = max(a, 0.0), min(b, float(size))
                if b <= a:
                    continue
                first, last = int(a), min(int(b), size - 1)
                for px in range(first, last + 1):
                    overlap = min(b, px + 1) - max(a, px)
                    if overlap > 0:
                        row[px] += overlap / SUB_ROWS
    return cover


def draw(size, maskable):
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    background = [(0, 0), (1, 0), (1, 1), (0, 1)] if maskable else rounded_square(0.02, 0.2)
    apple = [(circle(0.73, 0.27, 0.11), APPLE), (rotated(rounded_square_at(0.73, 0.125, 0.82, 0.165, 0.02), -35, 0.775, 0.145), LEAF)]
    shapes = [(background, NIGHT)] + apple + knife()
    inner = 0.8 if maskable else 1.0
    for points, colour in shapes:
        if points is not background:
            points = scaled(points, inner * 0.92)
        cover = coverage(points, size)
        for y in range(size):
            row, crow = pixels[y], cover[y]
            for x in range(size):
                a = min(crow[x], 1.0)
                if a <= 0:
                    continue
                r, g, b, al = row[x]
                # "over" with straight alpha
                out = a + al * (1 - a)
                mix = lambda c0, c1: int(round((c1 * a + c0 * al * (1 - a)) / out)) if out > 0 else 0
                row[x] = (mix(r, colour[0]), mix(g, colour[1]), mix(b, colour[2]), int(round(out * 255)) / 255)
    return pixels


def write_png(path, pixels):
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, int(round(a * 255))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)]:
        write_png(out / name, draw(size, maskable))


if __name__ == "__main__":
    main()
