#!/usr/bin/python3
"""Writes the pictures of the home page (assets/Home): the rounded panel that buttons and popups
are cut from, the section pictures, and the small marks of the controls (tick, arrows, plus and
minus, the link mark of the connection button).

Everything is drawn here from simple shapes with the picture helper of make-animation-assets.py,
so the pictures are our own. Run it from the repository root after changing it, look at the
pictures, and commit what it wrote:

    scripts/make-home-assets.py

Only the standard library is used.
"""

import math
import os
import runpy

HERE = os.path.dirname(os.path.abspath(__file__))


def _script(name):
    """The top-level names of another drawing script of this folder (its file name has dashes)."""
    return runpy.run_path(os.path.join(HERE, name))


Canvas = _script("make-animation-assets.py")["Canvas"]
# The polygon test of the icon script (even-odd rule); its points are in pixels here.
polygon = _script("make-icons.py")["polygon"]

HOME = os.path.join(HERE, "..", "assets", "Home")
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADE = (1.0, 1.0, 1.0, 0.55)


def bar(c, x0, y0, x1, y1, width, colour):
    """A stroke from (x0, y0) to (x1, y1) with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    c.shape(inside, colour)


def panel():
    """A white rounded rectangle, drawn 9-sliced by the app (a 32-pixel border), tinted per use."""
    c = Canvas(96, 96)
    c.rounded(0, 0, 96, 96, 28, WHITE)
    return c


def real_time():
    """A joystick: a base, a stick and a knob."""
    c = Canvas(128, 128)
    c.rounded(20, 86, 108, 112, 12, WHITE)
    bar(c, 64, 90, 64, 40, 14, WHITE)
    c.circle(64, 34, 20, WHITE)
    c.circle(96, 99, 5, (0, 0, 0, 0.35))
    return c


def coding():
    """Three stacked blocks with their notches."""
    c = Canvas(128, 128)
    for i, (x0, x1) in enumerate([(18, 92), (34, 110), (18, 78)]):
        y0 = 18 + i * 32
        c.rounded(x0, y0, x1, y0 + 26, 6, WHITE if i != 1 else SHADE)
        c.rounded(x0 + 12, y0 + 22, x0 + 26, y0 + 32, 3, WHITE if i != 1 else SHADE)
    return c


def dance():
    """Two beamed notes."""
    c = Canvas(128, 128)
    c.shape(polygon([(46, 24), (104, 12), (104, 30), (46, 42)]), WHITE)
    bar(c, 49, 30, 49, 94, 10, WHITE)
    bar(c, 101, 20, 101, 82, 10, WHITE)
    c.circle(36, 96, 16, WHITE)
    c.circle(88, 84, 16, WHITE)
    return c


def games():
    """A game pad with a cross and two buttons."""
    c = Canvas(128, 128)
    c.rounded(8, 34, 120, 98, 30, WHITE)
    dark = (0.1, 0.13, 0.2, 1.0)
    c.rounded(26, 60, 54, 70, 3, dark)
    c.rounded(35, 51, 45, 79, 3, dark)
    c.circle(86, 58, 7, dark)
    c.circle(100, 72, 7, dark)
    return c


def calibration():
    """An arm with a bent elbow and a scale of marks beside it."""
    c = Canvas(128, 128)
    bar(c, 30, 100, 60, 56, 18, WHITE)
    bar(c, 60, 56, 100, 40, 18, WHITE)
    c.circle(60, 56, 13, WHITE)
    for i in range(5):
        a = math.radians(200 + i * 20)
        x, y = 60 + 44 * math.cos(a), 56 + 44 * math.sin(a)
        c.circle(x, y, 4, SHADE)
    return c


def profile():
    """A head and shoulders."""
    c = Canvas(128, 128)
    c.circle(64, 44, 24, WHITE)
    c.rounded(22, 76, 106, 128, 36, WHITE)
    return c


def link():
    """The robot's antenna with two waves on each side: the connection button's mark."""
    c = Canvas(96, 96)
    bar(c, 48, 50, 48, 86, 10, WHITE)
    c.circle(48, 44, 9, WHITE)
    for r in (22, 36):
        c.shape(lambda x, y, r=r: r - 4 <= math.hypot(x - 48, y - 44) <= r + 4 and abs(y - 44) < (x - 48) * 1.1, WHITE)
        c.shape(lambda x, y, r=r: r - 4 <= math.hypot(x - 48, y - 44) <= r + 4 and abs(y - 44) < (48 - x) * 1.1, WHITE)
    return c


def tick():
    c = Canvas(64, 64)
    bar(c, 14, 34, 27, 47, 9, WHITE)
    bar(c, 27, 47, 51, 17, 9, WHITE)
    return c


def arrow(left):
    c = Canvas(64, 64)
    if left:
        bar(c, 40, 12, 20, 32, 10, WHITE)
        bar(c, 20, 32, 40, 52, 10, WHITE)
    else:
        bar(c, 24, 12, 44, 32, 10, WHITE)
        bar(c, 44, 32, 24, 52, 10, WHITE)
    return c


def plus(vertical):
    c = Canvas(64, 64)
    bar(c, 14, 32, 50, 32, 10, WHITE)
    if vertical:
        bar(c, 32, 14, 32, 50, 10, WHITE)
    return c


def main():
    os.makedirs(HOME, exist_ok=True)
    pictures = {"panel.png": panel(), "real-time.png": real_time(), "coding.png": coding(), "dance.png": dance(),
                "games.png": games(), "calibration.png": calibration(), "profile.png": profile(),
                "link.png": link(), "tick.png": tick(), "arrow-left.png": arrow(True),
                "arrow-right.png": arrow(False), "plus.png": plus(True), "minus.png": plus(False)}
    for name, picture in pictures.items():
        picture.save(os.path.join(HOME, name))


if __name__ == "__main__":
    main()
