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
    "_idleAnimationClips": [{"state": "", "length": 2.0}, {"state": "", "length": 2.6}, {"state": "", "length": 3.1}],
    "_walkAnimationClips": [{"state": "", "length": 1.1}, {"state": "", "length": 1.3}],
    "_runAnimationClips": [{"state": "", "length": 0.6, "speed": 1.0}, {"state": "", "length": 0.7, "speed": 1.1}],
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
