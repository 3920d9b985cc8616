#!/usr/bin/env python3
"""Draws the app's profile icons and trophy pictures as PNG files.

Profile icons: assets/Icons/<id>.png, 256 x 256, a coloured disc with a white shape.
Trophy pictures: assets/Trophies/<id>.png, 128 x 128, a cup on a disc coloured by the trophy's
tier, one per trophy of assets/Achievements/Achievements.json.

Only the standard library is used (zlib for the PNG data), so any machine can redraw them:
    python3 scripts/make-icons.py
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SAMPLES = 3  # samples per pixel side, for smooth edges


def png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def render(size, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)) from back to front; x and y in -1..1."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / size) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / SAMPLES) / size) * 2
                    colour = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            colour = rgb
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            alpha = acc[3] / n
            if alpha > 0:
                row += [round(acc[0] / (acc[3] / 255)), round(acc[1] / (acc[3] / 255)),
                        round(acc[2] / (acc[3] / 255)), round(alpha)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return rows


def disc(r, cx=0.0, cy=0.0):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(r_out, r_in):
    return lambda x, y: r_in * r_in <= x * x + y * y <= r_out * r_out


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def regular(n, r, rotation=math.pi / 2, inner=None):
    points = []
    steps = n * 2 if inner else n
    for k in range(steps):
        radius = r if not inner or k % 2 == 0 else inner
        a = rotation + 2 * math.pi * k / steps
        points.append((radius * math.cos(a), radius * math.sin(a)))
    return polygon(points)


def heart(x, y):
    x, y = x / 0.55, (y + 0.1) / 0.55
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def moon(x, y):
    return disc(0.5)(x, y) and not disc(0.42, 0.22, 0.12)(x, y)


def robot(x, y):
    head = abs(x) <= 0.42 and -0.3 <= y <= 0.3
    eyes = disc(0.09, -0.18, 0.05)(x, y) or disc(0.09, 0.18, 0.05)(x, y)
    antenna = (abs(x) <= 0.04 and 0.3 <= y <= 0.48) or disc(0.08, 0, 0.52)(x, y)
    return (head and not eyes) or antenna


def bolt(x, y):
    return polygon([(0.12, 0.6), (-0.32, -0.05), (-0.02, -0.05), (-0.14, -0.6), (0.32, 0.08), (0.02, 0.08)])(x, y)


WHITE = (255, 255, 255)
PROFILE_ICONS = [
    ((231, 76, 60), disc(0.45)),
    ((230, 126, 34), regular(5, 0.6, inner=0.26)),
    ((241, 196, 15), regular(3, 0.6)),
    ((46, 204, 113), regular(4, 0.55, rotation=math.pi / 4)),
    ((26, 188, 156), heart),
    ((52, 152, 219), regular(4, 0.62)),
    ((155, 89, 182), ring(0.55, 0.32)),
    ((52, 73, 94), moon),
    ((233, 30, 99), regular(6, 0.55)),
    ((0, 150, 136), robot),
    ((121, 85, 72), bolt),
    ((96, 125, 139), regular(8, 0.6, inner=0.4)),
]

TIERS = {
    "bronze": ((176, 112, 64), (224, 160, 104)),
    "silver": ((130, 140, 150), (214, 220, 226)),
    "gold": ((196, 146, 20), (250, 214, 80)),
    "platinum": ((70, 110, 150), (200, 232, 250)),
}


def cup(x, y):
    bowl = y <= 0.5 and y >= -0.05 and abs(x) <= 0.38 * (0.55 + (y + 0.05) / 1.1) + 0.06
    bowl = bowl or (y < -0.05 and disc(0.32, 0, -0.05)(x, y) and y >= -0.3)
    handles = ring(0.2, 0.11)(abs(x) - 0.42, y - 0.22) and abs(x) > 0.4
    stem = abs(x) <= 0.07 and -0.48 <= y <= -0.25
    base = abs(x) <= 0.28 and -0.62 <= y <= -0.48
    return bowl or handles or stem or base


def main():
    icons = os.path.join(ROOT, "Icons")
    os.makedirs(icons, exist_ok=True)
    for i, (colour, shape) in enumerate(PROFILE_ICONS):
        png(os.path.join(icons, f"{i}.png"), 256, 256, render(256, [(disc(0.98), colour), (shape, WHITE)]))

    with open(os.path.join(ROOT, "Achievements", "Achievements.json"), encoding="utf-8") as f:
        catalogue = json.load(f)
    trophies = os.path.join(ROOT, "Trophies")
    os.makedirs(trophies, exist_ok=True)
    for trophy in catalogue["achievements"]:
        dark, light = TIERS[trophy["tier"]]
        png(os.path.join(trophies, f"{trophy['Id']}.png"), 128, 128,
            render(128, [(disc(0.98), dark), (disc(0.86), light), (cup, dark)]))


if __name__ == "__main__":
    main()
