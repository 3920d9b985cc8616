#!/usr/bin/python3
"""Writes the animation assets the app ships: the animator files of the avatars and the boxing
fighters (assets/Animators) and the skeletal characters with their pictures (assets/Skeletons).

Everything is drawn here from simple shapes, so the pictures are our own. Run it from the
repository root after changing it, look at the pictures, and commit what it wrote:

    scripts/make-animation-assets.py

Only the standard library is used (PNG files are written with zlib).
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ANIMATORS = os.path.join(ROOT, "Animators")
SKELETONS = os.path.join(ROOT, "Skeletons")

# --- pictures ---------------------------------------------------------------------------------


class Canvas:
    """An RGBA picture drawn with 4 x 4 supersampling, so edges are smooth."""

    SS = 4

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def shape(self, inside, colour):
        """Paints `colour` (r, g, b, a in 0..1) where inside(x, y) holds, x and y in pixels from the
        top left."""
        n = self.SS
        for y in range(self.h):
            for x in range(self.w):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (n * n))

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        dr, dg, db, da = self.px[y][x]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / oa
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), oa)

    def rounded(self, x0, y0, x1, y1, radius, colour):
        def inside(x, y):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.shape(inside, colour)

    def circle(self, cx, cy, radius, colour):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2, colour)

    def ring(self, cx, cy, inner, outer, colour):
        self.shape(lambda x, y: inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2, colour)

    def save(self, path):
        rows = b""
        for row in self.px:
            rows += b"\x00" + bytes(int(round(min(max(c, 0.0), 1.0) * 255)) for p in row for c in p)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255, (v >> 8 & 255) / 255, (v & 255) / 255, alpha)


WHITE = rgb("#FFFFFF")
SHELL = rgb("#F2F4F7")
OUTLINE = rgb("#3A4A5C")
ACCENT = rgb("#18A0FB")
DARK = rgb("#1F2A36")
GLOW = rgb("#FFD23F")
RED = rgb("#F0544F")


def robot_pictures(folder):
    """The parts of the robot character, shared by the avatars and the coding character."""
    body = Canvas(64, 72)
    body.rounded(2, 2, 62, 70, 16, OUTLINE)
    body.rounded(6, 6, 58, 66, 12, SHELL)
    body.circle(32, 40, 9, ACCENT)
    body.save(os.path.join(folder, "robot-body.png"))

    head = Canvas(80, 56)
    head.rounded(2, 2, 78, 54, 18, OUTLINE)
    head.rounded(6, 6, 74, 50, 14, SHELL)
    head.rounded(14, 14, 66, 42, 10, DARK)
    head.save(os.path.join(folder, "robot-head.png"))

    arm = Canvas(20, 48)
    arm.rounded(2, 2, 18, 46, 8, OUTLINE)
    arm.rounded(5, 5, 15, 43, 5, SHELL)
    arm.save(os.path.join(folder, "robot-arm.png"))

    eyes = Canvas(48, 16)
    eyes.circle(10, 8, 6, ACCENT)
    eyes.circle(38, 8, 6, ACCENT)
    eyes.save(os.path.join(folder, "eyes-open.png"))

    shut = Canvas(48, 16)
    shut.rounded(3, 6, 17, 10, 2, ACCENT)
    shut.rounded(31, 6, 45, 10, 2, ACCENT)
    shut.save(os.path.join(folder, "eyes-shut.png"))

    antenna = Canvas(12, 28)
    antenna.rounded(4, 8, 8, 28, 2, OUTLINE)
    antenna.circle(6, 6, 5, GLOW)
    antenna.save(os.path.join(folder, "robot-antenna.png"))


# --- animator files ---------------------------------------------------------------------------


def keys(*pairs):
    return [list(p) for p in pairs]


def clip(name, length, targets=None):
    c = {"name": name, "length": length}
    if targets:
        c["targets"] = targets
    return c


def target(path, curves=None, sprites=None):
    t = {"path": path}
    if curves:
        t["curves"] = curves
    if sprites:
        t["sprites"] = sprites
    return t


def trigger(name):
    return {"parameter": name, "mode": "if"}


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


# The avatar rig: a rect "Body" with "Head" (holding "Eyes" and "Antenna"), "LeftArm" and
# "RightArm" children, in canvas units; the animator sits on the avatar's root.
def avatar_clips():
    blink = [[0, "eyes-open.png"], [2.2, "eyes-shut.png"], [2.35, "eyes-open.png"]]
    idle = clip("Idle", 2.5, [
        target("Body", {"localPosition.y": keys((0, 0), (1.25, 3), (2.5, 0))}),
        target("Body/Head", {"localEulerAngles.z": keys((0, 0), (1.25, 2), (2.5, 0))}),
        target("Body/Head/Eyes", sprites=blink),
        target("Body/LeftArm", {"localEulerAngles.z": keys((0, -4), (1.25, -8), (2.5, -4))}),
        target("Body/RightArm", {"localEulerAngles.z": keys((0, 4), (1.25, 8), (2.5, 4))}),
    ])
    sleep = clip("Sleep", 3, [
        target("Body", {"localPosition.y": keys((0, -6), (1.5, -8), (3, -6))}),
        target("Body/Head", {"localEulerAngles.z": keys((0, -10), (3, -10))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-shut.png"]]),
        target("Body/LeftArm", {"localEulerAngles.z": keys((0, 0), (3, 0))}),
        target("Body/RightArm", {"localEulerAngles.z": keys((0, 0), (3, 0))}),
    ])
    search = clip("Search", 2, [
        target("Body", {"localPosition.y": keys((0, 0), (2, 0))}),
        target("Body/Head", {"localEulerAngles.z": keys((0, 0), (0.5, 12), (1.5, -12), (2, 0))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-open.png"]]),
        target("Body/Head/Antenna", {"localScale.y": keys((0, 1), (0.25, 1.3), (0.5, 1), (0.75, 1.3), (1, 1), (2, 1))}),
    ])
    happy = clip("Happy", 1.2, [
        target("Body", {"localPosition.y": keys((0, 0), (0.3, 10), (0.6, 0), (0.9, 6), (1.2, 0))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-open.png"]]),
        target("Body/LeftArm", {"localEulerAngles.z": keys((0, -10), (0.3, -40), (0.6, -10), (1.2, -10))}),
        target("Body/RightArm", {"localEulerAngles.z": keys((0, 10), (0.3, 40), (0.6, 10), (1.2, 10))}),
    ])
    tap = clip("Tap", 0.6, [
        target("Body", {"localScale.x": keys((0, 1), (0.1, 1.12), (0.3, 0.94), (0.6, 1)),
                        "localScale.y": keys((0, 1), (0.1, 0.88), (0.3, 1.06), (0.6, 1))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-shut.png"], [0.25, "eyes-open.png"]]),
    ])
    stretch = clip("Stretch", 1.4, [
        target("Body", {"localScale.y": keys((0, 1), (0.5, 1.15), (1.0, 1.15), (1.4, 1))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-shut.png"], [1.1, "eyes-open.png"]]),
        target("Body/LeftArm", {"localEulerAngles.z": keys((0, -4), (0.5, -160), (1.0, -160), (1.4, -4))}),
        target("Body/RightArm", {"localEulerAngles.z": keys((0, 4), (0.5, 160), (1.0, 160), (1.4, 4))}),
    ])
    walk = clip("Walk", 0.6, [
        target("Body", {"localPosition.y": keys((0, 0), (0.15, 4), (0.3, 0), (0.45, 4), (0.6, 0)),
                        "localEulerAngles.z": keys((0, -3), (0.3, 3), (0.6, -3))}),
        target("Body/Head/Eyes", sprites=[[0, "eyes-open.png"]]),
        target("Body/LeftArm", {"localEulerAngles.z": keys((0, -20), (0.3, 20), (0.6, -20))}),
        target("Body/RightArm", {"localEulerAngles.z": keys((0, -20), (0.3, 20), (0.6, -20))}),
    ])
    return {"Idle": idle, "Sleep": sleep, "Search": search, "Happy": happy, "Tap": tap, "Stretch": stretch,
            "Walk": walk}


def home_robot():
    """The home page's robot. "Status" (set before each "Transition"): 0 disconnected, 1 searching,
    2 connected, above 2 ready (the home robot stretches now and then). "Tap" and "Stretch" play
    once and go back to the state of the status."""
    c = avatar_clips()
    statuses = [("Disconnected", {"mode": "equals", "threshold": 0}), ("Searching", {"mode": "equals", "threshold": 1}),
                ("Connected", {"mode": "equals", "threshold": 2}), ("Ready", {"mode": "greater", "threshold": 2})]
    status_of = lambda cond: dict({"parameter": "Status"}, **cond)
    transitions = []
    for state, cond in statuses:
        transitions.append({"from": "*", "to": state, "conditions": [trigger("Transition"), status_of(cond)]})
    transitions.append({"from": "*", "to": "Tap", "canTransitionToSelf": False, "conditions": [trigger("Tap")]})
    transitions.append({"from": "*", "to": "Stretch", "canTransitionToSelf": False, "conditions": [trigger("Stretch")]})
    for once in ("Tap", "Stretch"):
        for state, cond in statuses:
            transitions.append({"from": once, "to": state, "exitTime": 1, "conditions": [status_of(cond)]})
    return {
        "parameters": [{"name": "Status", "type": "int", "default": 0}, {"name": "Transition", "type": "trigger"},
                       {"name": "Tap", "type": "trigger"}, {"name": "Stretch", "type": "trigger"}],
        "clips": [c["Sleep"], c["Search"], c["Idle"], c["Happy"], c["Tap"], c["Stretch"]],
        "layers": [{"name": "Base Layer", "defaultState": "Disconnected", "states": [
            {"name": "Disconnected", "clip": "Sleep", "loop": True},
            {"name": "Searching", "clip": "Search", "loop": True},
            {"name": "Connected", "clip": "Idle", "loop": True},
            {"name": "Ready", "clip": "Happy", "loop": True},
            {"name": "Tap", "clip": "Tap"},
            {"name": "Stretch", "clip": "Stretch"},
        ], "transitions": transitions}],
    }


def real_time_robot():
    """The real-time screen's robot: it walks while "Moving", at the pace of "Speed" (the stick's
    length, 0 to about 1, so a full push walks at twice the clip's pace), and stretches on "Stretch"."""
    c = avatar_clips()
    moving = {"parameter": "Moving", "mode": "if"}
    still = {"parameter": "Moving", "mode": "ifNot"}
    return {
        "parameters": [{"name": "Moving", "type": "bool"}, {"name": "Speed", "type": "float", "default": 0},
                       {"name": "Stretch", "type": "trigger"}],
        "clips": [c["Idle"], c["Walk"], c["Stretch"]],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle", "loop": True},
            {"name": "Walk", "clip": "Walk", "loop": True, "speed": 2, "speedParameter": "Speed"},
            {"name": "Stretch", "clip": "Stretch"},
        ], "transitions": [
            {"from": "*", "to": "Stretch", "canTransitionToSelf": False, "conditions": [trigger("Stretch")]},
            {"from": "Idle", "to": "Walk", "conditions": [moving]},
            {"from": "Walk", "to": "Idle", "conditions": [still]},
            {"from": "Stretch", "to": "Walk", "exitTime": 1, "conditions": [moving]},
            {"from": "Stretch", "to": "Idle", "exitTime": 1, "conditions": [still]},
        ]}],
    }


# The fighter rig (3D, metres, +z towards the opponent): "Body" with "Head", "LeftGlove" and
# "RightGlove" below the fighter's root.
REST = {"LeftGlove": (-0.32, 1.35, 0.25), "RightGlove": (0.32, 1.35, 0.25), "Head": (0, 1.75, 0), "Body": (0, 1.0, 0)}
GUARD = {"LeftGlove": (-0.14, 1.62, 0.3), "RightGlove": (0.14, 1.62, 0.3)}


def pose_clip(name, length, frames):
    """A clip through poses: frames is a list of (time, {part: (x, y, z)}), each part keyed by
    the times it appears at; every clip sets every part, so the pose never depends on the last clip."""
    targets = []
    for part in ("Body", "Head", "LeftGlove", "RightGlove"):
        path = part if part == "Body" else "Body/" + part
        pts = [(t, pose.get(part, REST[part])) for t, pose in frames]
        curves = {f"localPosition.{axis}": keys(*[(t, p[i]) for t, p in pts]) for i, axis in enumerate("xyz")}
        targets.append(target(path, curves))
    return clip(name, length, targets)


def punch(side, length, height=1.5, reach=0.75):
    glove = side + "Glove"
    x = REST[glove][0] * 0.4
    return [(0, {}), (length * 0.35, {glove: (x, height, reach), "Head": (0, 1.72, 0.05)}), (length, {})]


def boxing_fighter():
    """One animator for the user's fighter and every bot skin. The clips come in the order of the
    match's clip table (only their lengths are read from it): the hits, the super hit, the idle,
    the recovery after a super hit, the one-sided parries, the bot's hits and the two-handed guard;
    the states the match plays by name follow."""
    enemy_guard = {**GUARD}
    clips = [
        pose_clip("LeftHit1", 0.5, punch("Left", 0.5)),
        pose_clip("LeftHit2", 0.6, punch("Left", 0.6, 1.7, 0.7)),
        pose_clip("RightHit1", 0.5, punch("Right", 0.5)),
        pose_clip("RightHit2", 0.6, punch("Right", 0.6, 1.7, 0.7)),
        pose_clip("SuperHit", 1.0, [(0, {}), (0.2, {"LeftGlove": (-0.2, 1.3, -0.1), "RightGlove": (0.2, 1.3, -0.1),
                                                    "Body": (0, 0.95, -0.1)}),
                                    (0.5, {"LeftGlove": (-0.1, 1.55, 0.85), "RightGlove": (0.1, 1.55, 0.85),
                                           "Body": (0, 1.0, 0.15)}), (1.0, {})]),
        pose_clip("Idle", 1.2, [(0, {}), (0.6, {"Body": (0, 0.97, 0), "Head": (0, 1.72, 0)}), (1.2, {})]),
        pose_clip("GuardRecover", 0.8, [(0, {"Body": (0, 0.9, -0.1)}), (0.8, enemy_guard)]),
        pose_clip("ParryRightDX1", 0.3, [(0, {}), (0.3, {"RightGlove": (0.05, 1.65, 0.35)})]),
        pose_clip("ParryRightDX2", 0.3, [(0, {"RightGlove": (0.05, 1.65, 0.35)}), (0.3, {})]),
        pose_clip("ParryRightSX1", 0.3, [(0, {}), (0.3, {"LeftGlove": (-0.05, 1.65, 0.35)})]),
        pose_clip("ParryRightSX2", 0.3, [(0, {"LeftGlove": (-0.05, 1.65, 0.35)}), (0.3, {})]),
        pose_clip("EnemyLeftHit1", 0.7, punch("Left", 0.7)),
        pose_clip("EnemyLeftHit2", 0.8, punch("Left", 0.8, 1.7, 0.7)),
        pose_clip("EnemyRightHit1", 0.7, punch("Right", 0.7)),
        pose_clip("EnemyRightHit2", 0.8, punch("Right", 0.8, 1.7, 0.7)),
        pose_clip("Parry1", 0.3, [(0, {}), (0.3, GUARD)]),
        pose_clip("Parry2", 0.3, [(0, GUARD), (0.3, {})]),
        pose_clip("Stunned", 1.6, [(0, {"Head": (-0.05, 1.68, -0.05), "Body": (0, 0.95, 0)}),
                                   (0.8, {"Head": (0.05, 1.68, -0.05), "Body": (0, 0.95, 0)}),
                                   (1.6, {"Head": (-0.05, 1.68, -0.05), "Body": (0, 0.95, 0)})]),
        pose_clip("hit_boxe", 0.4, [(0, {}), (0.12, {"Head": (0, 1.7, -0.2), "Body": (0, 0.98, -0.12)}), (0.4, {})]),
        pose_clip("win_game", 1.5, [(0, {}), (0.4, {"LeftGlove": (-0.4, 2.2, 0.1), "RightGlove": (0.4, 2.2, 0.1),
                                                    "Body": (0, 1.05, 0)}),
                                    (1.5, {"LeftGlove": (-0.4, 2.2, 0.1), "RightGlove": (0.4, 2.2, 0.1),
                                           "Body": (0, 1.05, 0)})]),
        pose_clip("lose_game", 1.5, [(0, {}), (0.6, {"Body": (0, 0.6, -0.3), "Head": (0, 1.3, -0.35),
                                                     "LeftGlove": (-0.35, 0.8, 0), "RightGlove": (0.35, 0.8, 0)}),
                                     (1.5, {"Body": (0, 0.6, -0.3), "Head": (0, 1.3, -0.35),
                                            "LeftGlove": (-0.35, 0.8, 0), "RightGlove": (0.35, 0.8, 0)})]),
        pose_clip("special_boxe", 1.0, [(0, {}), (0.15, {"Head": (0, 1.68, -0.25), "Body": (0, 0.96, -0.15)}),
                                        (0.45, {"Head": (0, 1.7, -0.2), "Body": (0, 0.97, -0.12)}),
                                        (0.7, {"Head": (0, 1.66, -0.3), "Body": (0, 0.94, -0.2)}), (1.0, {})]),
    ]
    named = ["LeftHit1", "LeftHit2", "RightHit1", "RightHit2", "SuperHit", "ParryRightDX1", "ParryRightDX2",
             "ParryRightSX1", "ParryRightSX2", "EnemyLeftHit1", "EnemyLeftHit2", "EnemyRightHit1", "EnemyRightHit2",
             "Parry1", "Parry2", "win_game", "lose_game"]
    states = [{"name": "None", "clip": "Idle", "loop": True}, {"name": "Stunned", "clip": "Stunned", "loop": True}]
    states += [{"name": n, "clip": n} for n in named]
    states += [{"name": "hit_boxe", "clip": "hit_boxe"}, {"name": "special_boxe", "clip": "special_boxe"}]
    stunned = {"parameter": "Stunned", "mode": "if"}
    standing = {"parameter": "Stunned", "mode": "ifNot"}
    transitions = []
    # The states a fighter is left in by a landed hit always have a way out, at their end.
    for hit in ("hit_boxe", "special_boxe"):
        transitions.append({"from": hit, "to": "Stunned", "exitTime": 1, "conditions": [stunned]})
        transitions.append({"from": hit, "to": "None", "exitTime": 1, "conditions": [standing]})
    return {
        "parameters": [{"name": "Stunned", "type": "bool"}],
        "clips": clips,
        "layers": [{"name": "Base Layer", "defaultState": "None", "states": states, "transitions": transitions}],
    }


# --- skeletons --------------------------------------------------------------------------------


def coding_character(folder):
    """The character shown while a program plays: it pops up ("appear"), idles ("idle", looping)
    and shrinks away ("disappear_add")."""
    robot_pictures(folder)
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
             {"name": "head", "parent": "body", "y": 60}, {"name": "antenna", "parent": "head", "y": 28},
             {"name": "leftArm", "parent": "body", "x": -38, "y": 20},
             {"name": "rightArm", "parent": "body", "x": 38, "y": 20}]
    parts = [("leftArm", "leftArm", "robot-arm.png", 0, -18, 20, 48), ("rightArm", "rightArm", "robot-arm.png", 0, -18, 20, 48),
             ("body", "body", "robot-body.png", 0, 0, 64, 72), ("antenna", "antenna", "robot-antenna.png", 0, 10, 12, 28),
             ("head", "head", "robot-head.png", 0, 0, 80, 56), ("eyes", "head", "eyes-open.png", 0, 0, 48, 16)]
    slots, attachments = [], []
    for slot, bone, image, x, y, w, h in parts:
        slots.append({"name": slot, "bone": bone, "attachment": slot})
        attachments.append({"slot": slot, "name": slot, "image": image, "x": x, "y": y, "width": w, "height": h})
    attachments.append({"slot": "eyes", "name": "shut", "image": "eyes-shut.png", "width": 48, "height": 16})
    animations = [
        {"name": "appear", "duration": 0.6,
         "bones": {"root": {"scale": [[0, 0.1, 0.1], [0.35, 1.12, 1.12], [0.5, 0.96, 0.96], [0.6, 1, 1]]},
                   "head": {"rotate": [[0, -20], [0.35, 6], [0.6, 0]]}},
         "slots": {name: {"color": [[0, "#FFFFFF00"], [0.2, "#FFFFFFFF"]]} for name, *_ in parts}},
        {"name": "idle", "duration": 1.6,
         "bones": {"body": {"translate": [[0, 0, 0], [0.8, 0, 4], [1.6, 0, 0]]},
                   "antenna": {"rotate": [[0, -8], [0.8, 8], [1.6, -8]]},
                   "leftArm": {"rotate": [[0, 0], [0.8, -10], [1.6, 0]]},
                   "rightArm": {"rotate": [[0, 0], [0.8, 10], [1.6, 0]]}},
         "slots": {"eyes": {"attachment": [[0, "eyes"], [1.35, "shut"], [1.45, "eyes"]]}}},
        {"name": "disappear_add", "duration": 0.4,
         "bones": {"root": {"scale": [[0, 1, 1], [0.12, 1.08, 1.08], [0.4, 0.05, 0.05]]}},
         "slots": {name: {"color": [[0, "#FFFFFFFF"], [0.25, "#FFFFFFFF"], [0.4, "#FFFFFF00"]]} for name, *_ in parts}},
    ]
    write_json(os.path.join(folder, "CodingCharacter.json"),
               {"bones": bones, "slots": slots, "attachments": attachments, "animations": animations})


SEGMENTS = 12


def super_hit_button(folder):
    """A super-hit button. The match plays it at 60 / (charge seconds) times its pace, so "appear"
    lasts 60 s of animation time and fills its ring one segment every 5 s while the super hit
    charges; "loop" pulses while the super hit is ready and "disappear" takes the button away."""
    face = Canvas(96, 96)
    face.circle(48, 48, 40, OUTLINE)
    face.circle(48, 48, 36, RED)
    face.rounded(32, 34, 64, 62, 10, WHITE)
    face.rounded(30, 56, 66, 66, 4, WHITE)
    face.save(os.path.join(folder, "button-face.png"))
    segment = Canvas(12, 20)
    segment.rounded(1, 1, 11, 19, 4, GLOW)
    segment.save(os.path.join(folder, "ring-segment.png"))
    glow = Canvas(128, 128)
    glow.ring(64, 64, 50, 62, rgb("#FFD23F", 0.8))
    glow.save(os.path.join(folder, "ready-glow.png"))

    bones = [{"name": "root"}, {"name": "face", "parent": "root"}, {"name": "glow", "parent": "root"}]
    slots = [{"name": "glow", "bone": "glow"}, {"name": "face", "bone": "face", "attachment": "face"}]
    attachments = [{"slot": "face", "name": "face", "image": "button-face.png", "width": 96, "height": 96},
                   {"slot": "glow", "name": "glow", "image": "ready-glow.png", "width": 128, "height": 128}]
    fill = {}
    for i in range(SEGMENTS):
        angle = 90 - i * 360 / SEGMENTS
        name = f"segment{i}"
        bones.append({"name": name, "parent": "root", "rotation": angle - 90})
        slots.append({"name": name, "bone": name})
        attachments.append({"slot": name, "name": "on", "image": "ring-segment.png", "y": 46, "width": 12, "height": 20})
        fill[name] = {"attachment": [[0, None], [(i + 1) * 60 / SEGMENTS - 0.01, "on"]] if i + 1 < SEGMENTS
                      else [[0, None], [59.99, "on"]]}
    every_segment_on = {f"segment{i}": {"attachment": [[0, "on"]]} for i in range(SEGMENTS)}
    animations = [
        {"name": "appear", "duration": 60,
         "bones": {"root": {"scale": [[0, 0.2, 0.2], [2, 1, 1]]}},
         "slots": dict(fill, face={"color": [[0, "#FFFFFF00"], [2, "#FFFFFFB0"], [59, "#FFFFFFB0"], [60, "#FFFFFFFF"]]})},
        {"name": "loop", "duration": 6,
         "bones": {"root": {"scale": [[0, 1, 1], [3, 1.1, 1.1], [6, 1, 1]]},
                   "glow": {"rotate": [[0, 0], [6, -180]]}},
         "slots": dict(every_segment_on, glow={"attachment": [[0, "glow"]],
                                                "color": [[0, "#FFFFFF80"], [3, "#FFFFFFFF"], [6, "#FFFFFF80"]]})},
        {"name": "disappear", "duration": 2.4,
         "bones": {"root": {"scale": [[0, 1, 1], [0.6, 1.15, 1.15], [2.4, 0.2, 0.2]]}},
         "slots": {"face": {"color": [[0, "#FFFFFFFF"], [2.4, "#FFFFFF00"]]},
                   "glow": {"attachment": [[0, None]]},
                   **{f"segment{i}": {"attachment": [[0, None]]} for i in range(SEGMENTS)}}},
    ]
    write_json(os.path.join(folder, "SuperHitButton.json"),
               {"bones": bones, "slots": slots, "attachments": attachments, "animations": animations})


SPARKS = 8


def super_hit_particles(folder):
    """Sparks drawn over a super-hit button: "appear" bursts them out, "loop" keeps them circling
    outwards while the super hit is ready, "disappear_add" fades them away."""
    spark = Canvas(24, 24)
    spark.circle(12, 12, 10, rgb("#FFD23F", 0.35))
    spark.circle(12, 12, 6, GLOW)
    spark.circle(12, 12, 3, WHITE)
    spark.save(os.path.join(folder, "spark.png"))
    bones = [{"name": "root"}]
    slots, attachments = [], []
    appear_bones, loop_bones, fade = {}, {}, {}
    for i in range(SPARKS):
        name = f"spark{i}"
        bones.append({"name": name, "parent": "root", "rotation": i * 360 / SPARKS})
        slots.append({"name": name, "bone": name, "attachment": "spark"})
        attachments.append({"slot": name, "name": "spark", "image": "spark.png", "x": 48, "width": 24, "height": 24})
        phase = (i % 2) * 0.5
        appear_bones[name] = {"translate": [[0, -40, 0], [0.5, 0, 0]], "scale": [[0, 0.3, 0.3], [0.5, 1, 1]]}
        loop_bones[name] = {"translate": [[0, 0, 0], [0.5 + phase * 0.2, 14, 0], [1, 0, 0]],
                            "scale": [[0, 1, 1], [0.5, 0.6 + phase, 0.6 + phase], [1, 1, 1]]}
        fade[name] = {"color": [[0, "#FFFFFFFF"], [0.4, "#FFFFFF00"]]}
    animations = [
        {"name": "appear", "duration": 0.5, "bones": appear_bones,
         "slots": {f"spark{i}": {"color": [[0, "#FFFFFF00"], [0.3, "#FFFFFFFF"]]} for i in range(SPARKS)}},
        {"name": "loop", "duration": 1, "bones": dict(loop_bones, root={"rotate": [[0, 0], [1, 45]]})},
        {"name": "disappear_add", "duration": 0.4, "bones": {"root": {"scale": [[0, 1, 1], [0.4, 1.4, 1.4]]}},
         "slots": fade},
    ]
    write_json(os.path.join(folder, "SuperHitParticles.json"),
               {"bones": bones, "slots": slots, "attachments": attachments, "animations": animations})


def main():
    os.makedirs(ANIMATORS, exist_ok=True)
    robot_pictures(ANIMATORS)
    write_json(os.path.join(ANIMATORS, "HomeRobot.json"), home_robot())
    write_json(os.path.join(ANIMATORS, "RealTimeRobot.json"), real_time_robot())
    write_json(os.path.join(ANIMATORS, "BoxingFighter.json"), boxing_fighter())
    for name, make in (("CodingCharacter", coding_character), ("SuperHitButton", super_hit_button),
                       ("SuperHitParticles", super_hit_particles)):
        folder = os.path.join(SKELETONS, name)
        os.makedirs(folder, exist_ok=True)
        make(folder)


if __name__ == "__main__":
    main()
