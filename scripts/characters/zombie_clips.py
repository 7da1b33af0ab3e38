# The zombie's clips, keyed by sampling pose functions.
import math
from clips import *
PELVIS_Y = 0.95; HIP_DROP = 0.04; L1 = 0.42; L2 = 0.41; ANKLE_Y = 0.08

def gait(path, T, v, duty, pelvisDrop, bob, lift, lean, arms, armsForward, events, limp=0.0):
    S = v * duty * T
    def pelvis_y(t):
        return -pelvisDrop - bob * math.cos(4 * math.pi * (t / T - duty / 2))
    def foot(t, offset, lift_k):
        ph = (t / T + offset) % 1.0
        if ph < duty:
            return ANKLE_Y, S / 2 - S * ph / duty, 0.0
        s = (ph - duty) / (1 - duty)
        return ANKLE_Y + lift * lift_k * math.sin(math.pi * s), -S / 2 + S * smooth(s), 20 * math.sin(math.pi * s)
    def leg(t, offset, lift_k):
        hip = PELVIS_Y + pelvis_y(t) - HIP_DROP
        fy, fz, pitch = foot(t, offset, lift_k)
        thigh, knee, shin = leg_ik((0, 0), (fy - hip, fz), L1, L2)
        return thigh, knee, pitch - shin
    ch = [("Pelvis", "py", pelvis_y), ("Pelvis", "ry", lambda t: wave(t, T, 6, 0.25 - duty / 2)),
          ("Pelvis", "rz", lambda t: wave(t, T, 4 + limp * 6, 0.0)),
          ("Spine", "rx", lambda t: lean + wave(t, T, 2, 0, 2)), ("Chest", "ry", lambda t: wave(t, T, -8, 0.25 - duty / 2)),
          ("Head", "rx", lambda t: -lean * 0.8 + wave(t, T, 4, 0.1, 2)), ("Head", "rz", lambda t: 10 * limp + wave(t, T, 6, 0.3))]
    for side, off, lk in (("Left", 0.0, 1.0), ("Right", 0.5, 1.0 - limp)):
        ch += [(side + "UpperLeg", "rx", lambda t, o=off, k=lk: leg(t, o, k)[0]),
               (side + "LowerLeg", "rx", lambda t, o=off, k=lk: leg(t, o, k)[1]),
               (side + "Foot", "rx", lambda t, o=off, k=lk: leg(t, o, k)[2])]
        sg = -1 if side == "Left" else 1
        if armsForward:
            ch += [(side + "UpperArm", "rx", lambda t, o=off: -armsForward + wave(t, T, 8, o + 0.2)),
                   (side + "UpperArm", "rz", lambda t: sg * 12),
                   (side + "LowerArm", "rx", lambda t, o=off: -10 + wave(t, T, 8, o))]
        else:
            ch += [(side + "UpperArm", "rx", lambda t, o=off: wave(t, T, -arms, o + 0.25 - duty / 2)),
                   (side + "UpperArm", "rz", lambda t: sg * 14),
                   (side + "LowerArm", "rx", lambda t, o=off: -60 + wave(t, T, 15, o))]
    write_clip(path, T, True, ch, samples=16, events=events)

# Walks and runs are keyed for 1.6 m/s of MoveSpeed 1; the zombie's LocomotionSpeed scales them.
V = 1.6
gait("Zombie/Walk0", 0.85, V, 0.62, 0.03, 0.012, 0.1, 14, 0, 85,
     [{"time": 0.0, "function": "SetWalkAnimations", "argument": "string", "stringParameter": "Walk"}])
gait("Zombie/Walk1", 1.0, V, 0.65, 0.04, 0.02, 0.08, 20, 0, 70,
     [{"time": 0.0, "function": "SetWalkAnimations", "argument": "string", "stringParameter": "Walk"}], limp=0.6)
run_events = [{"time": 0.0, "function": "SetRunAnimations", "argument": "string", "stringParameter": "Run"},
              {"time": 0.05, "function": "CheckCloserEnemy"}, {"time": 0.1, "function": "CalculatePathToPlayerFollow"},
              {"time": 0.3, "function": "EatPlayer"}, {"time": 0.55, "function": "CheckCloserEnemy"},
              {"time": 0.8, "function": "EatPlayer"}]
gait("Zombie/Run0", 1.1, V, 0.3, 0.05, 0.03, 0.28, 22, 45, 0, run_events)
gait("Zombie/Run1", 1.2, V, 0.32, 0.05, 0.035, 0.22, 26, 0, 95, run_events)

def idle(path, T, sway, armsUp, event):
    ch = [("Pelvis", "py", lambda t: -0.01 + wave(t, T, 0.008)), ("Pelvis", "rz", lambda t: wave(t, T, sway)),
          ("Spine", "rx", lambda t: 8 + wave(t, T, 3, 0.2)), ("Spine", "rz", lambda t: wave(t, T, -sway)),
          ("Head", "rz", lambda t: 14 + wave(t, T, 8, 0.1)), ("Head", "rx", lambda t: -10 + wave(t, T, 5, 0.3, 2)),
          ("LeftUpperArm", "rx", lambda t: -armsUp + wave(t, T, 6, 0.1)), ("RightUpperArm", "rx", lambda t: -armsUp * 0.6 + wave(t, T, 6, 0.4)),
          ("LeftUpperArm", "rz", lambda t: -10), ("RightUpperArm", "rz", lambda t: 12),
          ("LeftLowerArm", "rx", lambda t: -15 + wave(t, T, 6, 0.2)), ("RightLowerArm", "rx", lambda t: -25 + wave(t, T, 6, 0.6)),
          ("LeftUpperLeg", "rx", lambda t: -4), ("RightUpperLeg", "rx", lambda t: 6), ("LeftLowerLeg", "rx", lambda t: 8)]
    write_clip(path, T, True, ch, samples=8, events=[{"time": 0.0, "function": "SetIdleAnimations", "argument": "string", "stringParameter": event}])
idle("Zombie/Idle0", 2.6, 4, 20, "Idle")
idle("Zombie/Idle1", 3.2, 7, 60, "Idle")

# Attack: rear back, lunge with both claws; the strike event knocks the player down.
write_clip("Zombie/Attack", 0.9, False, [
    ("Pelvis", "py", [(0, -0.02), (0.3, -0.06), (0.45, -0.1), (0.9, -0.05)]),
    ("Spine", "rx", [(0, 10), (0.3, -12), (0.45, 30), (0.9, 20)]),
    ("Head", "rx", [(0, -10), (0.3, 5), (0.45, -20), (0.9, -10)]),
    ("LeftUpperArm", "rx", [(0, -80), (0.3, -160), (0.45, -70), (0.9, -60)]),
    ("RightUpperArm", "rx", [(0, -80), (0.3, -160), (0.45, -70), (0.9, -60)]),
    ("LeftUpperArm", "rz", [(0, -12), (0.3, -30), (0.45, -5), (0.9, -10)]),
    ("RightUpperArm", "rz", [(0, 12), (0.3, 30), (0.45, 5), (0.9, 10)]),
    ("LeftLowerArm", "rx", [(0, -10), (0.3, -50), (0.45, -5), (0.9, -30)]),
    ("RightLowerArm", "rx", [(0, -10), (0.3, -50), (0.45, -5), (0.9, -30)]),
    ("LeftUpperLeg", "rx", [(0, 0), (0.45, -35), (0.9, -25)]),
    ("LeftLowerLeg", "rx", [(0, 0), (0.45, 30), (0.9, 30)]),
    ("RightUpperLeg", "rx", [(0, 0), (0.45, 20), (0.9, 15)]),
], events=[{"time": 0.42, "function": "Hit"}, {"time": 0.85, "function": "HitEnd"}])

# Eat: crouched over the fallen player, tearing and chewing.
T = 1.0
write_clip("Zombie/Eat", T, True, [
    ("Pelvis", "py", lambda t: -0.42 + wave(t, T, 0.02, 0, 2)),
    ("Pelvis", "rx", lambda t: 20), ("Spine", "rx", lambda t: 35 + wave(t, T, 8, 0, 2)),
    ("Head", "rx", lambda t: 10 + wave(t, T, 12, 0.1, 2)), ("Head", "ry", lambda t: wave(t, T, 15)),
    ("LeftUpperLeg", "rx", lambda t: -95), ("RightUpperLeg", "rx", lambda t: -70),
    ("LeftLowerLeg", "rx", lambda t: 120), ("RightLowerLeg", "rx", lambda t: 135),
    ("LeftFoot", "rx", lambda t: -20), ("RightFoot", "rx", lambda t: 10),
    ("LeftUpperArm", "rx", lambda t: -50 + wave(t, T, 25, 0, 2)), ("RightUpperArm", "rx", lambda t: -50 + wave(t, T, 25, 0.5, 2)),
    ("LeftLowerArm", "rx", lambda t: -40 + wave(t, T, 20, 0.2, 2)), ("RightLowerArm", "rx", lambda t: -40 + wave(t, T, 20, 0.7, 2)),
], samples=12, events=[{"time": 0.0, "function": "AttackState"}, {"time": 0.05, "function": "EatCollider"},
                       {"time": 0.3, "function": "Eat"}, {"time": 0.8, "function": "Eat"}])
