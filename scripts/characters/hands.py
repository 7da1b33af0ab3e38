# A hand with five fingers: finger bones along the hand, ring slots on each segment, nails on the tips.
from build import part, bone

FINGERS = [("Thumb", 2), ("Index", 3), ("Middle", 3), ("Ring", 3), ("Little", 3)]

def hand(side, skin, nail_mats, ring_good, ring_bad, bruise, purple, scale=1.0, jewellery=True, wrist=0.09):
    """Children of the Hand bone: a palm and five finger chains. Palms face the body (x towards the centre),
    the thumb points forward (+z)."""
    sx = -1 if side == "Left" else 1
    s = scale
    kids = [part(side + "Palm", "RoundedBox", (0.038 * s, 0.09 * s, 0.095 * s), (0, -0.045 * s, 0), skin)]
    zs = {"Index": 0.034, "Middle": 0.011, "Ring": -0.012, "Little": -0.034}
    lengths = {"Thumb": 0.032, "Index": 0.03, "Middle": 0.033, "Ring": 0.031, "Little": 0.025}
    for name, segs in FINGERS:
        L = lengths[name] * s
        radius = (0.023 if name != "Little" else 0.019) * s
        chain = None
        for i in reversed(range(segs)):
            seg = f"{side}{name}{i + 1}"
            objs = [part(seg + "Bone", "Capsule", (radius, L / 2, radius), (0, -L / 2, 0), skin)]
            if jewellery:
                objs.append(part(seg + "RingGood", "Torus", (radius * 2.7, radius * 1.2, radius * 2.7),
                                 (0, -L / 2, 0), ring_good, active=False, shadows=False))
                objs.append(part(seg + "RingBad", "Torus", (radius * 2.9, radius * 1.4, radius * 2.9),
                                 (0, -L / 2, 0), ring_bad, active=False, shadows=False))
            if i == segs - 1 and jewellery:
                # Nails on the back of the tip (away from the palm), and the looks a nail scene gives them.
                nx = sx * radius * 0.42
                for v, mat in enumerate(nail_mats):
                    objs.append(part(f"{side}{name}NailLong{v}", "RoundedBox", (0.006 * s, L * 1.15, radius * 0.8),
                                     (nx, -L * 0.75, 0), mat, active=False, shadows=False))
                    objs.append(part(f"{side}{name}NailShort{v}", "RoundedBox", (0.006 * s, L * 0.55, radius * 0.8),
                                     (nx, -L * 0.62, 0), mat, active=False, shadows=False))
                objs.append(part(f"{side}{name}NailPurple", "RoundedBox", (0.006 * s, L * 0.55, radius * 0.8),
                                 (nx, -L * 0.62, 0), purple, active=False, shadows=False))
                objs.append(part(f"{side}{name}Morluk", "Sphere", (radius * 0.9, L * 0.7, radius * 0.9),
                                 (nx * 0.6, -L * 0.5, 0), bruise, active=False, shadows=False))
            chain = bone(seg, (0, -L if i else 0, 0), *objs, *( [chain] if chain else []))
        if name == "Thumb":
            chain["position"] = [round(-sx * 0.012 * s, 4), round(-0.025 * s, 4), round(0.048 * s, 4)]
            chain["rotation"] = [-35, 0, 0]
        else:
            chain["position"] = [0, round(-0.09 * s, 4), round(zs[name] * s, 4)]
        kids.append(chain)
    if jewellery:
        for b in range(3):
            kids.append(part(f"{side}Bracelet{b}", "Torus", (wrist * 2.7, 0.06, wrist * 2.7), (0, 0.03 - b * 0.022, 0),
                             ring_good if b != 1 else ring_bad, active=False, shadows=False))
    return kids
