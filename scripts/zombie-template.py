# Writes the zombie template (content/templates/Enemies/Zombie.json): a humanoid skeleton of shapes with
# three shirts, three bloodied shirts, boss plates, armour pieces that drop, loose head and arm parts, and
# the flat list of physical bones its ragdoll throws. Run from the repository root.
import json
FLESH, DARK, BONE = "#7fa86aff", "#4d6b44ff", "#e9e2cfff"
SHIRTS = ["#5b7fa6ff", "#8a6d4aff", "#7a4f7fff"]
BLOODY = ["#8c2f2fff", "#7a2424ff", "#962f3cff"]
STEEL, STEEL_DARK = "#a9b4c0ff", "#6e7986ff"
P = "Zombie/Body"

def shape(name, pos, kind, size, color, rot=None, active=True):
    o = {"name": name, "position": pos}
    if rot: o["rotation"] = rot
    if not active: o["active"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": {"shape": kind, "size": size, "color": color, "overrideColor": True}}]
    return o

def loose(name, kind, size, color, pos, rot=None, collider=None):
    """An inactive copy that falls and tumbles once shown."""
    o = shape(name, pos, kind, size, color, rot, active=False)
    o["layer"] = "Enemy"
    o["components"] += [
        {"type": "Rigidbody", "fields": {"mass": 2}},
        {"type": "BoxCollider", "fields": {"size": collider or [s * 0.9 for s in size]}}]
    return o

def bone(name, pos, kids=(), rot=None):
    o = {"name": name, "position": pos, "children": list(kids)}
    if rot: o["rotation"] = rot
    return o

def arm(side):
    s = -1 if side == "Left" else 1
    return bone(side + "UpperArm", [0.27 * s, 0.18, 0], [
        shape("Sleeve", [0, -0.15, 0], "Capsule", [0.16, 0.17, 0.16], FLESH),
        bone(side + "LowerArm", [0, -0.32, 0], [
            shape("Forearm", [0, -0.14, 0], "Capsule", [0.14, 0.16, 0.14], FLESH),
            bone(side + "Hand", [0, -0.3, 0], [shape("Fist", [0, -0.04, 0], "Sphere", [0.14, 0.16, 0.12], DARK)]),
        ]),
        shape("Pauldron", [0, 0.02, 0], "Sphere", [0.26, 0.18, 0.26], STEEL),
    ], rot=[-80, 0, 8 * s])

def leg(side):
    s = -1 if side == "Left" else 1
    return bone(side + "UpperLeg", [0.12 * s, -0.04, 0], [
        shape("Thigh", [0, -0.2, 0], "Capsule", [0.19, 0.22, 0.19], "#3f4a5cff"),
        bone(side + "LowerLeg", [0, -0.44, 0], [
            shape("Shin", [0, -0.2, 0], "Capsule", [0.16, 0.21, 0.16], "#3f4a5cff"),
            shape("Greave", [0, -0.2, 0.03], "Box", [0.2, 0.3, 0.14], STEEL),
            bone(side + "Foot", [0, -0.42, 0], [shape("Shoe", [0, -0.03, 0.07], "Box", [0.15, 0.08, 0.28], "#2b2b2bff")]),
        ]),
    ])

def skins(holder, colors, active_first):
    return {"name": holder, "children": [
        {"name": f"Skin{i}", "active": False, "children": [
            shape("Shirt", [0, 0.05, 0], "RoundedBox", [0.5, 0.55, 0.3], c),
            shape("Belly", [0, -0.32, 0], "RoundedBox", [0.44, 0.3, 0.28], c)]}
        for i, c in enumerate(colors)]}

chest = bone("Chest", [0, 0.3, 0], [
    skins("Skins", SHIRTS, True),
    skins("HitSkins", BLOODY, False),
    {"name": "BossSkins", "children": [
        {"name": "Boss0", "active": False, "children": [shape("Plate", [0, 0.05, 0.02], "RoundedBox", [0.6, 0.6, 0.36], STEEL_DARK)]}]},
    shape("BreastPlate", [0, 0.02, 0.1], "RoundedBox", [0.52, 0.5, 0.16], STEEL),
    bone("Head", [0, 0.36, 0], [
        {"name": "HeadShape", "position": [0, 0.14, 0], "children": [
            shape("Skull", [0, 0, 0], "Sphere", [0.32, 0.36, 0.32], FLESH),
            shape("EyeL", [-0.07, 0.04, 0.15], "Sphere", [0.07, 0.05, 0.04], "#f2f25aff"),
            shape("EyeR", [0.07, 0.04, 0.15], "Sphere", [0.07, 0.05, 0.04], "#f2f25aff"),
            shape("Jaw", [0, -0.1, 0.12], "Box", [0.16, 0.05, 0.06], "#3a1f1fff")]},
        shape("Helmet", [0, 0.24, 0], "Sphere", [0.38, 0.26, 0.38], STEEL),
    ]),
    arm("Left"), arm("Right"),
])
skeleton = bone("Pelvis", [0, 0.95, 0], [
    shape("Hips", [0, 0, 0], "RoundedBox", [0.42, 0.2, 0.26], "#3f4a5cff"),
    bone("Spine", [0, 0.15, 0], [chest]), leg("Left"), leg("Right")])

ORDER = ["Pelvis", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
         "Spine", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "Head"]
PATHS = {}
def index(o, path):
    PATHS[o["name"]] = path
    for c in o.get("children", []):
        index(c, path + "/" + c["name"])
index(skeleton, P + "/Pelvis")
ref = lambda name: {"ref": PATHS[name]}

muscles = [{"name": n, "target": ref(n), "joint": {"ref": P + "/Physical/" + n}} for n in ORDER]
physical = {"name": "Physical", "children": [{"name": n} for n in ORDER]}
looseParts = {"name": "Loose", "children": [
    loose("LooseHead", "Sphere", [0.32, 0.36, 0.32], FLESH, [0, 1.9, 0]),
    loose("LooseLeftForearm", "Capsule", [0.14, 0.22, 0.14], FLESH, [-0.3, 1.4, 0.3]),
    loose("LooseLeftUpperArm", "Capsule", [0.16, 0.2, 0.16], FLESH, [-0.3, 1.5, 0.1]),
    loose("LooseRightForearm", "Capsule", [0.14, 0.22, 0.14], FLESH, [0.3, 1.4, 0.3]),
    loose("LooseRightUpperArm", "Capsule", [0.16, 0.2, 0.16], FLESH, [0.3, 1.5, 0.1]),
    loose("DroppedHelmet", "Sphere", [0.38, 0.26, 0.38], STEEL, [0, 1.95, 0]),
    loose("DroppedPauldronL", "Sphere", [0.26, 0.18, 0.26], STEEL, [-0.3, 1.5, 0]),
    loose("DroppedPauldronR", "Sphere", [0.26, 0.18, 0.26], STEEL, [0.3, 1.5, 0]),
    loose("DroppedGreaveL", "Box", [0.2, 0.3, 0.14], STEEL, [-0.12, 0.3, 0.03]),
    loose("DroppedGreaveR", "Box", [0.2, 0.3, 0.14], STEEL, [0.12, 0.3, 0.03]),
    loose("DroppedBreastPlate", "RoundedBox", [0.52, 0.5, 0.16], STEEL, [0, 1.42, 0.1]),
]}
L = lambda n: {"ref": P + "/Loose/" + n}
fields = {
    "_zombiSkinsHolder": ref("Skins"), "_zombiHitSkinsHolder": ref("HitSkins"), "_zombiBossSkinsHolder": ref("BossSkins"),
    "_collider": {"ref": P}, "_animator": {"ref": P}, "_agent": {"ref": P}, "deactivateMe": {"ref": P},
    "_headPart": ref("HeadShape"),
    "_idleAnimationClips": [{"asset": "Animations/Clips/Zombie/Idle" + str(i)} for i in range(3)],
    "_walkAnimationClips": [{"asset": "Animations/Clips/Zombie/Walk" + str(i)} for i in range(2)],
    "_runAnimationClips": [{"asset": "Animations/Clips/Zombie/Run" + str(i)} for i in range(2)],
    "headArmorsSkinned": [ref("Helmet")], "headArmorsMesh": [L("DroppedHelmet")],
    "leftArmArmorsSkinned": [{"ref": PATHS["LeftUpperArm"] + "/Pauldron"}], "leftArmArmorsMesh": [L("DroppedPauldronL")],
    "rightArmArmorsSkinned": [{"ref": PATHS["RightUpperArm"] + "/Pauldron"}], "rightArmArmorsMesh": [L("DroppedPauldronR")],
    "leftFootArmorsSkinned": [{"ref": PATHS["LeftLowerLeg"] + "/Greave"}], "leftFootArmorsMesh": [L("DroppedGreaveL")],
    "righFootArmorsSkinned": [{"ref": PATHS["RightLowerLeg"] + "/Greave"}], "righFootArmorsMesh": [L("DroppedGreaveR")],
    "bodyArmorsSkinned": [ref("BreastPlate")], "bodyArmorsMesh": [L("DroppedBreastPlate")],
}
damage = {
    "ragdollMaster": {"ref": P}, "ragdollBehaviour": {"ref": P},
    "_leftArmJoints": [ref("LeftLowerArm"), ref("LeftUpperArm")], "_rightArmJoints": [ref("RightLowerArm"), ref("RightUpperArm")],
    "_headJoint": ref("Head"),
    "_leftArmParts": [L("LooseLeftForearm"), L("LooseLeftUpperArm")], "_rightArmParts": [L("LooseRightForearm"), L("LooseRightUpperArm")],
    "_headPart": L("LooseHead"),
}
body = {"name": "Body", "tag": "Zombie", "layer": "Enemy", "components": [
    {"type": "ZombieController", "fields": fields},
    {"type": "ZombieDamageController", "fields": damage},
    {"type": "Flicker", "fields": {"GFX": [{"ref": P}]}},
    {"type": "DeactivateMe"}, {"type": "CoinHit"},
    {"type": "Animator", "fields": {"controller": {"asset": "Animations/Zombie"}}},
    {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": "FreezeRotation"}},
    {"type": "CapsuleCollider", "fields": {"isTrigger": True, "center": [0, 1, 0], "radius": 0.35, "height": 2}},
    {"type": "NavMeshAgent", "fields": {"speed": 4.2, "acceleration": 14, "angularSpeed": 540, "stoppingDistance": 0.6, "radius": 0.4}},
    {"type": "ActiveRagdoll", "fields": {"mode": "Kinematic", "muscles": muscles, "groundHeight": 0.08, "damping": 0.3}},
    {"type": "PuppetBehaviour", "fields": {"puppet": {"ref": P}, "autoGetUp": False, "knockOutDistance": 0}},
], "children": [skeleton, physical, looseParts]}
root = {"root": {"name": "Zombie", "children": [body]}}
with open("content/templates/Enemies/Zombie.json", "w") as f:
    json.dump(root, f, indent=1)
    f.write("\n")

# The zombie's clips: offsets from the rest pose above (arms held forward), keyed from sine waves.
import math, os
def wave(length, amp, phase=0.0, base=0.0, cycles=1, n=16):
    return [[round(length * i / n, 4), round(base + amp * math.sin(2 * math.pi * (cycles * i / n + phase)), 3)] for i in range(n + 1)]

def clip(length, curves, loop=True):
    return {"type": "AnimationClip", "fields": {"length": length, "loop": loop,
            "curves": [{"bone": b, "channel": c, "keys": k} for b, c, k in curves]}}

def idle(length, sway):
    return clip(length, [
        ("Spine", "RotationZ", wave(length, sway)), ("Chest", "RotationX", wave(length, 3, 0.25, 6)),
        ("Head", "RotationZ", wave(length, sway * 2, 0.5)), ("Head", "RotationX", wave(length, 5, 0.1, 10)),
        ("LeftUpperArm", "RotationX", wave(length, 6, 0.0, 10)), ("RightUpperArm", "RotationX", wave(length, 6, 0.5, 10)),
        ("LeftLowerArm", "RotationX", wave(length, 8, 0.2, -10)), ("RightLowerArm", "RotationX", wave(length, 8, 0.7, -10))])

def gait(length, legSwing, knee, bob, lean, armBob):
    return clip(length, [
        ("Pelvis", "PositionY", wave(length, bob, 0.0, -bob, 2)), ("Pelvis", "RotationY", wave(length, 8)),
        ("Spine", "RotationX", [[0, lean], [length, lean]]), ("Head", "RotationZ", wave(length, 6, 0.25)),
        ("LeftUpperLeg", "RotationX", wave(length, legSwing)), ("RightUpperLeg", "RotationX", wave(length, legSwing, 0.5)),
        ("LeftLowerLeg", "RotationX", wave(length, knee, 0.25, knee)), ("RightLowerLeg", "RotationX", wave(length, knee, 0.75, knee)),
        ("LeftUpperArm", "RotationX", wave(length, armBob, 0.5, 0, 2)), ("RightUpperArm", "RotationX", wave(length, armBob, 0.0, 0, 2)),
        ("LeftUpperArm", "RotationZ", wave(length, 6)), ("RightUpperArm", "RotationZ", wave(length, 6, 0.5))])

def strike():
    keys = lambda *kv: [[t, v] for t, v in kv]
    return clip(0.9, [
        ("LeftUpperArm", "RotationX", keys((0, 0), (0.3, -70), (0.45, 35), (0.9, 10))),
        ("RightUpperArm", "RotationX", keys((0, 0), (0.3, -70), (0.45, 35), (0.9, 10))),
        ("Spine", "RotationX", keys((0, 0), (0.3, -12), (0.45, 22), (0.9, 15))),
        ("Head", "RotationX", keys((0, 0), (0.3, -15), (0.45, 20), (0.9, 20)))], loop=False)

def eat():
    return clip(1.6, [
        ("Spine", "RotationX", wave(1.6, 6, 0, 28, 2)), ("Head", "RotationX", wave(1.6, 12, 0.1, 25, 4)),
        ("LeftUpperArm", "RotationX", wave(1.6, 12, 0, 40, 2)), ("RightUpperArm", "RotationX", wave(1.6, 12, 0.5, 40, 2)),
        ("LeftLowerArm", "RotationX", wave(1.6, 10, 0.2, -20, 2)), ("RightLowerArm", "RotationX", wave(1.6, 10, 0.7, -20, 2))])

CLIPS = {"Idle0": idle(2.0, 3), "Idle1": idle(2.6, 5), "Idle2": idle(3.1, 2),
         "Walk0": gait(1.1, 22, 18, 0.03, 8, 4), "Walk1": gait(1.3, 18, 25, 0.04, 14, 6),
         "Run0": gait(0.6, 38, 40, 0.06, 16, 10), "Run1": gait(0.7, 34, 45, 0.07, 20, 14),
         "Attack": strike(), "Eat": eat()}
os.makedirs("content/assets/Animations/Clips/Zombie", exist_ok=True)
for name, data in CLIPS.items():
    with open(f"content/assets/Animations/Clips/Zombie/{name}.json", "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")
