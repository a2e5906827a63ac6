#!/usr/bin/env python3
"""make_icons.py: draws the home-screen icon (a cube with a Sudoku grid on each visible face) as SVG and PNGs.

Usage: make_icons.py OUTPUT_FOLDER  - writes icon.svg, icon-180.png, icon-192.png and icon-512.png.
The picture is defined once, in a 512-unit square, as SVG; rsvg-convert (Debian's librsvg2-bin) draws the
PNGs from it.
"""
import subprocess
import sys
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    icon = folder / "icon.svg"
    icon.write_text(svg())
    for size in (180, 192, 512):
        try:
            subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size), "--output",
                            str(folder / f"icon-{size}.png"), str(icon)], check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            sys.exit(f"make_icons.py: rsvg-convert could not draw the {size} px icon ({error}); "
                     "scripts/install-deps.sh installs it")


if __name__ == "__main__":
    main()
