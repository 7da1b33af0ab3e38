# The runner's clips, keyed by sampling pose functions.
import math
from clips import *

# Runner proportions (same as the template).
PELVIS_Y = 0.92; HIP_DROP = 0.04; L1 = 0.41; L2 = 0.39; ANKLE_Y = 0.08

def run_clip(path, T, v, duty, stanceSpan, pelvisDrop, lean, armSwing, name_events=True):
    """A run cycle whose planted foot moves back at v metres per second relative to the body."""
    S = stanceSpan
    ts = duty * T
    assert abs(S - v * ts) < 1e-6, (S, v * ts)
    def pelvis_y(t):
        # lowest at mid-stance of either foot (phases duty/2 and 0.5 + duty/2), highest in flight
        ph = t / T - duty / 2
        return -pelvisDrop - 0.025 * math.cos(4 * math.pi * ph)
    def foot(t, offset):
        ph = ((t / T + offset) % 1.0)
        if ph < duty:
            s = ph / duty
            z = S / 2 - S * s
            y = ANKLE_Y
            pitch = 0.0
        else:
            s = (ph - duty) / (1 - duty)
            z = -S / 2 + S * smooth(s)  # back to front
            # heel kicks up early in the swing, foot comes down ahead
            lift = 0.34 * math.sin(math.pi * min(1, s * 1.15)) ** 1.4
            y = ANKLE_Y + lift
            pitch = 35 * math.sin(math.pi * s)  # toes down while swinging behind
        return y, z, pitch
    def leg(t, offset):
        py = PELVIS_Y + pelvis_y(t)
        hip = (py - HIP_DROP, 0.0)
        fy, fz, pitch = foot(t, offset)
        # The pelvis leans forward by `lean` degrees about its own x: express the ankle in pelvis space.
        a = math.radians(lean * 0.4)
        dy, dz = fy - hip[0], fz - hip[1]
        ry = dy * math.cos(a) + dz * math.sin(a)
        rz = -dy * math.sin(a) + dz * math.cos(a)
        thigh, knee, shin_abs = leg_ik((0, 0), (ry, rz), L1, L2)
        foot_local = pitch - shin_abs - lean * 0.4
        return thigh, knee, foot_local
    ch = [("Pelvis", "py", pelvis_y),
          ("Pelvis", "rx", lambda t: lean * 0.4),
          ("Pelvis", "ry", lambda t: wave(t, T, 7, 0.25 - duty / 2)),
          ("Spine", "rx", lambda t: lean * 0.35 + wave(t, T, 1.5, 0.0, 2)),
          ("Chest", "rx", lambda t: lean * 0.25),
          ("Chest", "ry", lambda t: wave(t, T, -12, 0.25 - duty / 2)),
          ("Head", "rx", lambda t: -lean * 0.8 + wave(t, T, 2.0, 0.1, 2)),
          ("Head", "ry", lambda t: wave(t, T, 5, 0.25 - duty / 2)),
          ("HairTail", "rx", lambda t: 25 + wave(t, T, 12, 0.3, 2))]
    for side, off in (("Left", 0.0), ("Right", 0.5)):
        ch.append((side + "UpperLeg", "rx", lambda t, o=off: leg(t, o)[0]))
        ch.append((side + "LowerLeg", "rx", lambda t, o=off: leg(t, o)[1]))
        ch.append((side + "Foot", "rx", lambda t, o=off: leg(t, o)[2]))
        # Arms swing against the leg of their side; elbows bent, more when forward.
        sgn = -1 if side == "Left" else 1
        arm_ph = off + 0.5 + 0.25 - duty / 2
        ch.append((side + "UpperArm", "rx", lambda t, p=arm_ph: wave(t, T, armSwing, p) * -1 + 5))
        ch.append((side + "UpperArm", "rz", lambda t: sgn * 10))
        ch.append((side + "LowerArm", "rx", lambda t, p=arm_ph: -80 + wave(t, T, 18, p)))
    write_clip(path, T, True, ch, samples=24,
               events=[{"time": round(duty / 2 * T, 4), "function": "Footstep"},
                       {"time": round((0.5 + duty / 2) * T, 4), "function": "Footstep"}] if name_events else None)

# Run: keyed for 7 m/s (0.5 s a cycle); LocomotionSpeed scales it to the path's pace.
V = 7.0; T = 0.5; DUTY = 0.22
run_clip("Runner/Run", T, V, DUTY, V * DUTY * T, 0.035, 14, 38, name_events=False)

def idle():
    T = 2.4
    ch = [("Pelvis", "py", lambda t: -0.005 + wave(t, T, 0.006, 0.25)),
          ("Spine", "rx", lambda t: wave(t, T, 1.2)),
          ("Chest", "rx", lambda t: wave(t, T, 1.8, 0.1)),
          ("Head", "ry", lambda t: wave(t, T, 8, 0.0, 1)),
          ("Head", "rx", lambda t: wave(t, T, 2, 0.3, 2)),
          ("HairTail", "rx", lambda t: 8 + wave(t, T, 3, 0.2)),
          ("LeftUpperArm", "rz", lambda t: -7 + wave(t, T, 1.5, 0.1)),
          ("RightUpperArm", "rz", lambda t: 7 - wave(t, T, 1.5, 0.1)),
          ("LeftUpperArm", "rx", lambda t: wave(t, T, 2.5, 0.3)),
          ("RightUpperArm", "rx", lambda t: wave(t, T, -2.5, 0.3)),
          ("LeftLowerArm", "rx", lambda t: -12 + wave(t, T, 3, 0.2)),
          ("RightLowerArm", "rx", lambda t: -12 + wave(t, T, 3, 0.2)),
          ("LeftUpperLeg", "rz", lambda t: -2), ("RightUpperLeg", "rz", lambda t: 2)]
    write_clip("Runner/Idle", T, True, ch, samples=8)
idle()

def pose_clip(path, length, loop, poses, samples=None):
    """poses: dict (bone, ch) -> list of (t, v) keys."""
    write_clip(path, length, loop, [(b, c, keys) for (b, c), keys in poses.items()])

# Stop: brakes with a lean back and a planted stride, then settles into the stance.
pose_clip("Runner/Stop", 0.45, False, {
    ("Pelvis", "py"): [(0, -0.04), (0.15, -0.09), (0.45, -0.005)],
    ("Pelvis", "rx"): [(0, 5), (0.15, -8), (0.45, 0)],
    ("Spine", "rx"): [(0, 5), (0.15, -10), (0.45, 0)],
    ("Head", "rx"): [(0, -6), (0.2, 6), (0.45, 0)],
    ("LeftUpperLeg", "rx"): [(0, -30), (0.15, -38), (0.45, 0)],
    ("LeftLowerLeg", "rx"): [(0, 20), (0.15, 12), (0.45, 0)],
    ("LeftFoot", "rx"): [(0, 10), (0.15, 26), (0.45, 0)],
    ("RightUpperLeg", "rx"): [(0, 20), (0.15, 22), (0.45, 0)],
    ("RightLowerLeg", "rx"): [(0, 60), (0.15, 40), (0.45, 0)],
    ("RightFoot", "rx"): [(0, -20), (0.15, -40), (0.45, 0)],
    ("LeftUpperArm", "rx"): [(0, 20), (0.15, -45), (0.45, 0)],
    ("RightUpperArm", "rx"): [(0, -30), (0.15, -50), (0.45, 0)],
    ("LeftUpperArm", "rz"): [(0, -10), (0.15, -25), (0.45, -7)],
    ("RightUpperArm", "rz"): [(0, 10), (0.15, 25), (0.45, 7)],
    ("LeftLowerArm", "rx"): [(0, -80), (0.15, -30), (0.45, -12)],
    ("RightLowerArm", "rx"): [(0, -80), (0.15, -30), (0.45, -12)],
})

def flail(T, amp):
    return {"L": lambda t: wave(t, T, amp), "R": lambda t: wave(t, T, amp, 0.5)}

# Fall: tumbling off the path, arms windmilling and legs pedalling.
T = 0.6
write_clip("Runner/Fall", T, True, [
    ("Pelvis", "rx", lambda t: -15 + wave(t, T, 4, 0, 2)),
    ("Spine", "rx", lambda t: -10),
    ("Head", "rx", lambda t: -15 + wave(t, T, 5, 0.2, 2)),
    ("HairTail", "rx", lambda t: -40 + wave(t, T, 15, 0, 2)),
    ("LeftUpperArm", "rz", lambda t: -120 + wave(t, T, 35)),
    ("RightUpperArm", "rz", lambda t: 120 + wave(t, T, 35, 0.5)),
    ("LeftUpperArm", "rx", lambda t: wave(t, T, 40, 0.25)),
    ("RightUpperArm", "rx", lambda t: wave(t, T, 40, 0.75)),
    ("LeftLowerArm", "rx", lambda t: -30 + wave(t, T, 20)),
    ("RightLowerArm", "rx", lambda t: -30 + wave(t, T, 20, 0.5)),
    ("LeftUpperLeg", "rx", lambda t: -35 + wave(t, T, 35)),
    ("RightUpperLeg", "rx", lambda t: -35 + wave(t, T, 35, 0.5)),
    ("LeftLowerLeg", "rx", lambda t: 55 + wave(t, T, 35, 0.25)),
    ("RightLowerLeg", "rx", lambda t: 55 + wave(t, T, 35, 0.75)),
], samples=12)

# Water fall: a leap into the water, arms thrown up, knees tucked for the splash.
pose_clip("Runner/WaterFall", 0.8, False, {
    ("Pelvis", "py"): [(0, 0), (0.3, 0.05), (0.8, -0.05)],
    ("Pelvis", "rx"): [(0, 0), (0.8, -20)],
    ("Spine", "rx"): [(0, 0), (0.4, -12), (0.8, 6)],
    ("Head", "rx"): [(0, 0), (0.4, -20), (0.8, -10)],
    ("LeftUpperArm", "rz"): [(0, -7), (0.3, -160), (0.8, -170)],
    ("RightUpperArm", "rz"): [(0, 7), (0.3, 160), (0.8, 170)],
    ("LeftLowerArm", "rx"): [(0, -12), (0.3, -20), (0.8, -5)],
    ("RightLowerArm", "rx"): [(0, -12), (0.3, -20), (0.8, -5)],
    ("LeftUpperLeg", "rx"): [(0, 0), (0.4, -80), (0.8, -95)],
    ("RightUpperLeg", "rx"): [(0, 0), (0.4, -70), (0.8, -95)],
    ("LeftLowerLeg", "rx"): [(0, 0), (0.4, 100), (0.8, 120)],
    ("RightLowerLeg", "rx"): [(0, 0), (0.4, 90), (0.8, 120)],
    ("HairTail", "rx"): [(0, 8), (0.4, -50), (0.8, -30)],
})

# Dead: knocked flat on the back.
pose_clip("Runner/Dead", 0.7, False, {
    ("Pelvis", "py"): [(0, 0), (0.35, -0.55), (0.55, -0.74), (0.7, -0.76)],
    ("Pelvis", "rx"): [(0, 0), (0.35, -45), (0.6, -88), (0.7, -90)],
    ("Spine", "rx"): [(0, 0), (0.3, 15), (0.7, 0)],
    ("Head", "rx"): [(0, 0), (0.3, 25), (0.7, 5)],
    ("LeftUpperArm", "rz"): [(0, -7), (0.4, -70), (0.7, -80)],
    ("RightUpperArm", "rz"): [(0, 7), (0.4, 70), (0.7, 80)],
    ("LeftUpperLeg", "rx"): [(0, 0), (0.3, -40), (0.7, -8)],
    ("RightUpperLeg", "rx"): [(0, 0), (0.3, -20), (0.7, -4)],
    ("LeftLowerLeg", "rx"): [(0, 0), (0.3, 30), (0.7, 5)],
    ("RightLowerLeg", "rx"): [(0, 0), (0.3, 15), (0.7, 3)],
})

# Get up: from lying on the back, roll to sitting, push up and stand.
pose_clip("Runner/GetUp", 1.2, False, {
    ("Pelvis", "py"): [(0, -0.76), (0.4, -0.66), (0.8, -0.4), (1.2, 0)],
    ("Pelvis", "rx"): [(0, -90), (0.4, -10), (0.8, 20), (1.2, 0)],
    ("Spine", "rx"): [(0, 0), (0.4, 30), (0.8, 25), (1.2, 0)],
    ("Head", "rx"): [(0, 5), (0.4, 10), (1.2, 0)],
    ("LeftUpperLeg", "rx"): [(0, -8), (0.4, -100), (0.8, -70), (1.2, 0)],
    ("RightUpperLeg", "rx"): [(0, -4), (0.4, -90), (0.8, -40), (1.2, 0)],
    ("LeftLowerLeg", "rx"): [(0, 5), (0.4, 130), (0.8, 110), (1.2, 0)],
    ("RightLowerLeg", "rx"): [(0, 3), (0.4, 120), (0.8, 70), (1.2, 0)],
    ("LeftFoot", "rx"): [(0, 0), (0.4, -30), (0.8, -40), (1.2, 0)],
    ("RightFoot", "rx"): [(0, 0), (0.4, -30), (0.8, -30), (1.2, 0)],
    ("LeftUpperArm", "rx"): [(0, 0), (0.4, 30), (0.8, -30), (1.2, 0)],
    ("RightUpperArm", "rx"): [(0, 0), (0.4, 30), (0.8, -30), (1.2, 0)],
    ("LeftUpperArm", "rz"): [(0, -80), (0.4, -20), (1.2, -7)],
    ("RightUpperArm", "rz"): [(0, 80), (0.4, 20), (1.2, 7)],
})

# Victory dance 0: arms pumping overhead, hips bouncing from side to side.
T = 1.0
write_clip("Runner/Dance0", T, True, [
    ("Pelvis", "py", lambda t: -0.04 + wave(t, T, 0.04, 0.25, 2)),
    ("Pelvis", "rz", lambda t: wave(t, T, 8)),
    ("Spine", "rz", lambda t: wave(t, T, -10)),
    ("Head", "rz", lambda t: wave(t, T, 10, 0.1)),
    ("Head", "rx", lambda t: wave(t, T, 6, 0.25, 2)),
    ("HairTail", "rz", lambda t: wave(t, T, -25, 0.15)),
    ("LeftUpperArm", "rz", lambda t: -150 + wave(t, T, 20, 0.25, 2)),
    ("RightUpperArm", "rz", lambda t: 150 - wave(t, T, 20, 0.25, 2)),
    ("LeftLowerArm", "rx", lambda t: -40 + wave(t, T, 30, 0, 2)),
    ("RightLowerArm", "rx", lambda t: -40 + wave(t, T, 30, 0, 2)),
    ("LeftUpperLeg", "rx", lambda t: -12 + wave(t, T, 12, 0.25, 2)),
    ("RightUpperLeg", "rx", lambda t: -12 + wave(t, T, 12, 0.25, 2)),
    ("LeftLowerLeg", "rx", lambda t: 24 - wave(t, T, 24, 0.25, 2)),
    ("RightLowerLeg", "rx", lambda t: 24 - wave(t, T, 24, 0.25, 2)),
    ("LeftFoot", "rx", lambda t: -12 + wave(t, T, 12, 0.25, 2)),
    ("RightFoot", "rx", lambda t: -12 + wave(t, T, 12, 0.25, 2)),
], samples=16)

# Victory dance 1: a spin on the spot with one fist punching the air.
T = 1.6
write_clip("Runner/Dance1", T, True, [
    ("Pelvis", "ry", lambda t: 360 * t / T),
    ("Pelvis", "py", lambda t: -0.03 + wave(t, T, 0.03, 0.25, 4)),
    ("Chest", "rz", lambda t: wave(t, T, 6, 0, 2)),
    ("RightUpperArm", "rz", lambda t: 165 + wave(t, T, 8, 0, 4)),
    ("RightLowerArm", "rx", lambda t: -10 + wave(t, T, 20, 0, 4)),
    ("LeftUpperArm", "rz", lambda t: -40),
    ("LeftLowerArm", "rx", lambda t: -100),
    ("LeftUpperLeg", "rx", lambda t: -10 + wave(t, T, 20, 0, 4)),
    ("LeftLowerLeg", "rx", lambda t: 30 + wave(t, T, 30, 0, 4)),
    ("RightUpperLeg", "rx", lambda t: -10 + wave(t, T, 20, 0.5, 4)),
    ("RightLowerLeg", "rx", lambda t: 30 + wave(t, T, 30, 0.5, 4)),
    ("HairTail", "rx", lambda t: 40 + wave(t, T, 8, 0, 4)),
], samples=32)
