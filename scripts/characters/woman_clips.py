# The woman's clips, keyed by sampling pose functions.
import math
from clips import *

T = 3.0  # Idle0: hands on the hips, swaying
loop("WomanBig/Idle0", T, [
    ("Pelvis", "rz", lambda t: wave(t, T, 3)), ("Spine", "rz", lambda t: wave(t, T, -3)),
    ("Chest", "rx", lambda t: wave(t, T, 1.5, 0.2, 2)), ("Head", "rz", lambda t: wave(t, T, 5, 0.1)),
    ("Head", "ry", lambda t: wave(t, T, 8, 0.3)),
    ("LeftUpperArm", "rz", lambda t: -38 + wave(t, T, 2)), ("RightUpperArm", "rz", lambda t: 38 + wave(t, T, 2)),
    ("LeftUpperArm", "ry", lambda t: 20), ("RightUpperArm", "ry", lambda t: -20),
    ("LeftLowerArm", "rz", lambda t: 80), ("RightLowerArm", "rz", lambda t: -80),
] + curl("Left", 20) + curl("Right", 20))
T = 3.6  # Idle1: one hand admiring its nails, the other on the hip
loop("WomanBig/Idle1", T, [
    ("Pelvis", "ry", lambda t: wave(t, T, 4)), ("Head", "rx", lambda t: 12 + wave(t, T, 3, 0.2)),
    ("Head", "ry", lambda t: 10 + wave(t, T, 6, 0.1)),
    ("RightUpperArm", "rx", lambda t: -55 + wave(t, T, 4)), ("RightUpperArm", "rz", lambda t: 15),
    ("RightLowerArm", "rx", lambda t: -95 + wave(t, T, 6, 0.3)), ("RightHand", "ry", lambda t: wave(t, T, 25, 0.2)),
    ("LeftUpperArm", "rz", lambda t: -38), ("LeftUpperArm", "ry", lambda t: 20), ("LeftLowerArm", "rz", lambda t: 80),
] + curl("Left", 20) + curl("Right", 8))
T = 0.5  # Happy0: clapping with a bounce
loop("WomanBig/Happy0", T, [
    ("Pelvis", "py", lambda t: -0.02 + wave(t, T, 0.02, 0.25)),
    ("Head", "rx", lambda t: -8 + wave(t, T, 4)),
    ("LeftUpperArm", "rx", lambda t: -60), ("RightUpperArm", "rx", lambda t: -60),
    ("LeftUpperArm", "ry", lambda t: 30 + wave(t, T, 18)), ("RightUpperArm", "ry", lambda t: -30 - wave(t, T, 18)),
    ("LeftLowerArm", "rx", lambda t: -45), ("RightLowerArm", "rx", lambda t: -45),
], samples=8)
T = 0.9  # Happy1: hop with both arms up
loop("WomanBig/Happy1", T, [
    ("Pelvis", "py", lambda t: 0.06 * max(0, math.sin(2 * math.pi * t / T)) - 0.04 * max(0, -math.sin(2 * math.pi * t / T))),
    ("LeftUpperArm", "rz", lambda t: -150 + wave(t, T, 15)), ("RightUpperArm", "rz", lambda t: 150 - wave(t, T, 15)),
    ("LeftLowerArm", "rx", lambda t: -20), ("RightLowerArm", "rx", lambda t: -20),
    ("LeftUpperLeg", "rx", lambda t: -10 - 10 * max(0, math.sin(2 * math.pi * t / T))),
    ("RightUpperLeg", "rx", lambda t: -10 - 10 * max(0, math.sin(2 * math.pi * t / T))),
    ("LeftLowerLeg", "rx", lambda t: 20 + 20 * max(0, math.sin(2 * math.pi * t / T))),
    ("RightLowerLeg", "rx", lambda t: 20 + 20 * max(0, math.sin(2 * math.pi * t / T))),
    ("Head", "rx", lambda t: -12),
], samples=12)
T = 1.2  # Happy2: hands on the cheeks, shoulders shimmying
loop("WomanBig/Happy2", T, [
    ("Chest", "ry", lambda t: wave(t, T, 10, 0, 2)), ("Pelvis", "rz", lambda t: wave(t, T, 4, 0.25, 2)),
    ("Head", "rz", lambda t: wave(t, T, 10)),
    ("LeftUpperArm", "rx", lambda t: -40), ("RightUpperArm", "rx", lambda t: -40),
    ("LeftUpperArm", "rz", lambda t: -30), ("RightUpperArm", "rz", lambda t: 30),
    ("LeftLowerArm", "rx", lambda t: -135), ("RightLowerArm", "rx", lambda t: -135),
], samples=12)
T = 0.8  # Upset0: stamping a foot, fists down
loop("WomanBig/Upset0", T, [
    ("RightUpperLeg", "rx", lambda t: -30 * max(0, math.sin(2 * math.pi * t / T))),
    ("RightLowerLeg", "rx", lambda t: 40 * max(0, math.sin(2 * math.pi * t / T))),
    ("Spine", "rx", lambda t: 8), ("Head", "rx", lambda t: 15 + wave(t, T, 5, 0.1)),
    ("LeftUpperArm", "rz", lambda t: -18 + wave(t, T, 6)), ("RightUpperArm", "rz", lambda t: 18 - wave(t, T, 6)),
    ("LeftUpperArm", "rx", lambda t: 15), ("RightUpperArm", "rx", lambda t: 15),
] + curl("Left", 85) + curl("Right", 85), samples=12)
T = 1.0  # Upset1: arms crossed, shaking the head
loop("WomanBig/Upset1", T, [
    ("Head", "ry", lambda t: wave(t, T, 22, 0, 2)), ("Head", "rx", lambda t: 8),
    ("Pelvis", "ry", lambda t: -15), ("Chest", "ry", lambda t: 10),
    ("LeftUpperArm", "rx", lambda t: -50), ("RightUpperArm", "rx", lambda t: -45),
    ("LeftUpperArm", "ry", lambda t: 10), ("RightUpperArm", "ry", lambda t: -10),
    ("LeftLowerArm", "rz", lambda t: 0), ("LeftLowerArm", "ry", lambda t: -85),
    ("RightLowerArm", "ry", lambda t: 85),
], samples=8)
T = 1.0  # Wave: goodbye at the end of the scene
loop("WomanBig/Wave", T, [
    ("RightUpperArm", "rz", lambda t: 140), ("RightLowerArm", "rz", lambda t: wave(t, T, 25)),
    ("Head", "rz", lambda t: wave(t, T, 6, 0.2)),
    ("LeftUpperArm", "rz", lambda t: -38), ("LeftUpperArm", "ry", lambda t: 20), ("LeftLowerArm", "rz", lambda t: 80),
], samples=8)
T = 4.0  # HandsOnTable (the Hands layer): forearms on a table in front of her, palms down, fingers spread
def table_side(side, sx):
    # sx: -1 left, +1 right. The upper arms hang forward and in, the forearms lie level, the hands turn
    # palm down (thumbs towards each other) and the fingers fan out a little; a slow breath keeps it alive.
    spread = {"Index": 7, "Middle": 2, "Ring": -3, "Little": -8}
    return [
        (side + "UpperArm", "rx", lambda t: -28 + wave(t, T, 1.5)), (side + "UpperArm", "ry", lambda t: -sx * 14),
        (side + "UpperArm", "rz", lambda t: sx * 6),
        (side + "LowerArm", "rx", lambda t: -58 - wave(t, T, 1.5)),
        (side + "Hand", "ry", lambda t: -sx * 90),
    ] + [(f"{side}{f}1", "rx", lambda t, a=a: a) for f, a in spread.items()] + curl(side, 4)
# The spine and chest stay upright too, so a reaction that leans or twists her cannot push her hands
# into the counter or drag them about; her hips, legs and head still react.
loop("WomanBig/HandsOnTable", T, [("Spine", "rx", lambda t: 1 + wave(t, T, 0.8)),
                                  ("Chest", "rx", lambda t: 0.5 + wave(t, T, 0.6, 0.25))] +
     table_side("Left", -1) + table_side("Right", 1), samples=8)
