# The duel's clips, keyed by sampling pose functions.
import math
from clips import *

def thumb(side, a):
    sg = 1 if side == "Left" else -1
    return [(f"{side}Thumb1", "rz", lambda t: a * sg), (f"{side}Thumb2", "rz", lambda t: a * sg)]
RAISED = [("RightUpperArm", "rx", lambda t: -70), ("RightUpperArm", "rz", lambda t: 10),
          ("RightLowerArm", "rx", lambda t: -35), ("RightHand", "ry", lambda t: -80)]
GUARD = [("LeftUpperArm", "rz", lambda t: -12), ("LeftLowerArm", "rx", lambda t: -30)]
T = 2.0
loop("DuelOpponent/Idle", T, [
    ("Pelvis", "py", lambda t: wave(t, T, 0.01, 0.25, 2)), ("Chest", "rx", lambda t: wave(t, T, 2)),
    ("Head", "ry", lambda t: wave(t, T, 10)), ("RightUpperArm", "rz", lambda t: 10), ("LeftUpperArm", "rz", lambda t: -10),
    ("RightLowerArm", "rx", lambda t: -20), ("LeftLowerArm", "rx", lambda t: -20),
] + curl("Left", 60) + curl("Right", 60), samples=8)
T = 0.5  # Shake: the fist pumps three times before the sign
write_clip("DuelOpponent/Shake", 1.5, False, [
    ("RightUpperArm", "rx", lambda t: -70 + 18 * math.sin(2 * math.pi * t / T)), ("RightUpperArm", "rz", lambda t: 10),
    ("RightLowerArm", "rx", lambda t: -35 - 20 * math.sin(2 * math.pi * t / T)), ("RightHand", "ry", lambda t: -80),
    ("Head", "rx", lambda t: 5 * math.sin(2 * math.pi * t / T)),
] + GUARD + curl("Right", 85) + curl("Left", 60) + thumb("Right", 50), samples=18)
for name, closed, thumbs in (("Rock", ("Index", "Middle", "Ring", "Little"), 50),
                             ("Paper", (), 0), ("Scissors", ("Ring", "Little"), 45)):
    ch = RAISED + GUARD + curl("Right", 85, closed) + thumb("Right", thumbs) + curl("Left", 60)
    # The open fingers of scissors spread apart.
    if name == "Scissors":
        ch += [("RightIndex1", "rx", lambda t: -12), ("RightMiddle1", "rx", lambda t: 12)]
    if name == "Paper":
        ch += [("RightIndex1", "rx", lambda t: -8), ("RightLittle1", "rx", lambda t: 10)]
    loop("DuelOpponent/" + name, 1.0, ch + [("Head", "rx", lambda t: wave(t, 1.0, 2))], samples=4)
T = 0.7
loop("DuelOpponent/Win", T, [
    ("Pelvis", "py", lambda t: 0.04 * max(0, math.sin(2 * math.pi * t / T))),
    ("RightUpperArm", "rz", lambda t: 160 + wave(t, T, 10)), ("LeftUpperArm", "rz", lambda t: -160 - wave(t, T, 10)),
    ("RightLowerArm", "rx", lambda t: -30), ("LeftLowerArm", "rx", lambda t: -30), ("Head", "rx", lambda t: -15),
] + curl("Left", 85) + curl("Right", 85), samples=8)
T = 2.0
loop("DuelOpponent/Lose", T, [
    ("Pelvis", "py", lambda t: -0.05), ("Spine", "rx", lambda t: 20 + wave(t, T, 3)), ("Head", "rx", lambda t: 35),
    ("Head", "ry", lambda t: wave(t, T, 12)), ("RightUpperArm", "rz", lambda t: 5), ("LeftUpperArm", "rz", lambda t: -5),
    ("LeftUpperLeg", "rx", lambda t: -10), ("RightUpperLeg", "rx", lambda t: -10),
    ("LeftLowerLeg", "rx", lambda t: 20), ("RightLowerLeg", "rx", lambda t: 20),
] + curl("Left", 20) + curl("Right", 20), samples=8)
