#!/usr/bin/env python3
"""make_icons.py: draws the home-screen icon (a cube with a Sudoku grid on each visible face) as SVG and PNGs.

Usage: make_icons.py OUTPUT_FOLDER  - writes icon.svg, icon-180.png, icon-192.png and icon-512.png.
The picture is defined once, in a 512-unit square, and both outputs are drawn from that definition.
"""
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (26, 26, 31)
FACES = [  # top, left, right: the game's face colours, darkened on the sides as if lit from above
    ((255, 240, 242), [(256, 110), (392, 189), (256, 268), (120, 189)]),
    ((214, 220, 235), [(120, 189), (256, 268), (256, 425), (120, 346)]),
    ((196, 222, 205), [(256, 268), (392, 189), (392, 346), (256, 425)]),
]
LINE = (51, 61, 87)
SELECTED = (255, 212, 115)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def quad_cell(face, u0, u1, v0, v1):
    """The quadrilateral of a face between parameters u0..u1 (along edge 0-1) and v0..v1 (along 0-3)."""
    p0, p1, _, p3 = face
    def at(u, v):
        return (p0[0] + (p1[0] - p0[0]) * u + (p3[0] - p0[0]) * v,
                p0[1] + (p1[1] - p0[1]) * u + (p3[1] - p0[1]) * v)
    return [at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]


def shapes():
    """The picture as (colour, polygon) pairs in drawing order, in 512 units."""
    out = [(BACKGROUND, [(0, 0), (512, 0), (512, 512), (0, 512)])]
    for colour, face in FACES:
        out.append((colour, face))
    # One selected cell on the top face, as in play.
    out.append((SELECTED, quad_cell(FACES[0][1], 4 / 9, 5 / 9, 4 / 9, 5 / 9)))
    for _, face in FACES:
        for i in range(10):
            t = i / 9
            w = 0.012 if i in (0, 9) else 0.007 if i % 3 == 0 else 0.0025
            out.append((LINE, quad_cell(face, max(0, t - w), min(1, t + w), 0, 1)))
            out.append((LINE, quad_cell(face, 0, 1, max(0, t - w), min(1, t + w))))
    return out


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">']
    for colour, poly in shapes():
        points = " ".join(f"{x:.1f},{y:.1f}" for x, y in poly)
        parts.append(f'<polygon fill="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}" points="{points}"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def coverage_row(poly, y, width, samples=4):
    """Coverage (0..1) of each pixel of row y by a convex polygon, sampled on `samples` sub-rows."""
    row = [0.0] * width
    n = len(poly)
    for s in range(samples):
        sy = y + (s + 0.5) / samples
        xs = []
        for i in range(n):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
            if (y0 <= sy < y1) or (y1 <= sy < y0):
                xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[0::2], xs[1::2]):
            a, b = max(a, 0.0), min(b, float(width))
            if b <= a:
                continue
            ia, ib = int(a), int(b)
            if ia == ib:
                row[ia] += (b - a) / samples
                continue
            row[ia] += (ia + 1 - a) / samples
            for x in range(ia + 1, ib):
                row[x] += 1.0 / samples
            if ib < width:
                row[ib] += (b - ib) / samples
    return row


def png(size):
    scale = size / 512
    pixels = [[list(BACKGROUND) for _ in range(size)] for _ in range(size)]
    for colour, poly in shapes()[1:]:
        scaled = [(x * scale, y * scale) for x, y in poly]
        top = max(0, int(min(p[1] for p in scaled)))
        bottom = min(size, int(max(p[1] for p in scaled)) + 1)
        for y in range(top, bottom):
            row = coverage_row(scaled, y, size)
            line = pixels[y]
            for x, c in enumerate(row):
                if c <= 0:
                    continue
                c = min(c, 1.0)
                px = line[x]
                for k in range(3):
                    px[k] = px[k] + (colour[k] - px[k]) * c
    raw = b"".join(b"\x00" + bytes(int(round(v)) for px in line for v in px) for line in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "icon.svg").write_text(svg())
    for size in (180, 192, 512):
        (folder / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
