# The shared humanoid skeleton: bone names and pivots per the studio's contract, body parts per bone.
from build import part, bone

def limb_parts(side, p, parts):
    """parts: dict bone -> list of part dicts (already built)."""
    return parts.get(side + p, [])

def humanoid(prop, parts, extra=None):
    """prop: proportions; parts: dict of bone name -> list of child part objects;
    extra: dict of bone name -> list of extra child bones/objects."""
    extra = extra or {}
    P = prop
    def kids(name):
        return parts.get(name, []) + extra.get(name, [])
    def arm(side, sx):
        return bone(side + "UpperArm", (sx * P["shoulderX"], P["shoulderY"], P.get("shoulderZ", 0)),
                    *kids(side + "UpperArm"),
                    bone(side + "LowerArm", (0, -P["upperArm"], 0), *kids(side + "LowerArm"),
                         bone(side + "Hand", (0, -P["lowerArm"], 0), *kids(side + "Hand"))),
                    rot=P.get(side + "ArmRest"))
    def leg(side, sx):
        return bone(side + "UpperLeg", (sx * P["hipX"], -P["hipDrop"], 0), *kids(side + "UpperLeg"),
                    bone(side + "LowerLeg", (0, -P["upperLeg"], 0), *kids(side + "LowerLeg"),
                         bone(side + "Foot", (0, -P["lowerLeg"], 0), *kids(side + "Foot"))))
    head = bone("Head", (0, P["neck"], 0), *kids("Head"))
    chest = bone("Chest", (0, P["chest"], 0), *kids("Chest"), head, arm("Left", -1), arm("Right", 1))
    spine = bone("Spine", (0, P["spine"], 0), *kids("Spine"), chest)
    pelvis = bone("Pelvis", (0, P["pelvis"], 0), *kids("Pelvis"), spine, leg("Left", -1), leg("Right", 1))
    return pelvis
