# Keys clips by sampling pose functions; legs that must stay planted are solved with two-bone IK.
import json, math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'assets', 'Animations', 'Clips')
CH = {"rx": "RotationX", "ry": "RotationY", "rz": "RotationZ", "px": "PositionX", "py": "PositionY", "pz": "PositionZ"}

def write_clip(path, length, loop, channels, events=None, samples=None, comment=None):
    """channels: list of (bone, ch, fn(t)->value) or (bone, ch, [(t, v), ...])."""
    curves = []
    for b, ch, src in channels:
        if callable(src):
            n = samples or 8
            keys = [[round(length * i / n, 4), round(src(length * i / n), 2 if ch[0] == 'r' else 4)] for i in range(n + 1)]
            if not loop:
                pass
        else:
            keys = [[round(t, 4), round(v, 2 if ch[0] == 'r' else 4)] for t, v in src]
        # drop curves that never move; a constant one needs a single key
        if all(abs(k[1]) < 1e-4 for k in keys): continue
        if all(abs(k[1] - keys[0][1]) < 1e-4 for k in keys): keys = [keys[0]]
        curves.append((b, CH[ch], keys))
    full = os.path.join(ROOT, path + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    lines = ['{', '  "type": "AnimationClip",', '  "fields": {', f'    "length": {round(length, 4)}, "loop": {"true" if loop else "false"},']
    if events:
        lines.append('    "events": [' + ', '.join(json.dumps(e) for e in events) + '],')
    lines.append('    "curves": [')
    cl = []
    for b, ch, keys in curves:
        cl.append('      {"bone": "%s", "channel": "%s", "keys": %s}' % (b, ch, json.dumps(keys, separators=(',', ':')).replace('],[', '], [')))
    lines.append(',\n'.join(cl))
    lines.append('    ]')
    lines.append('  }')
    lines.append('}')
    text = '\n'.join(lines) + '\n'
    json.loads(text)
    open(full, 'w').write(text)

def leg_ik(hip, ankle, l1, l2):
    """hip, ankle: (y, z) in the pelvis frame. Returns (thigh, knee) rotation X in degrees: a limb hanging
    down turned by +a points backward."""
    dy, dz = ankle[0] - hip[0], ankle[1] - hip[1]
    L = math.hypot(dy, dz)
    L = max(abs(l1 - l2) + 1e-3, min(l1 + l2 - 1e-4, L))
    ad = math.atan2(-dz, -dy)
    b = math.acos(max(-1, min(1, (l1 * l1 + L * L - l2 * l2) / (2 * l1 * L))))
    g = math.acos(max(-1, min(1, (l2 * l2 + L * L - l1 * l1) / (2 * l2 * L))))
    thigh = ad - b
    shin = ad + g
    return math.degrees(thigh), math.degrees(shin - thigh), math.degrees(shin)

def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)

def wave(t, T, amp, phase=0.0, harmonic=1):
    return amp * math.sin(2 * math.pi * (harmonic * t / T + phase))
def loop(path, T, chans, samples=12):
    write_clip(path, T, True, chans, samples=samples)
def once(path, T, poses):
    write_clip(path, T, False, [(b, c, k) for (b, c), k in poses.items()])
def curl(side, amount, fingers=("Index", "Middle", "Ring", "Little")):
    # Fingers hang along -y with the palm towards the body: curling turns them about z towards the palm.
    sg = 1 if side == "Left" else -1
    out = []
    for f in fingers:
        for i in (1, 2, 3):
            out.append((f"{side}{f}{i}", "rz", lambda t, a=amount * sg: a))
    return out

