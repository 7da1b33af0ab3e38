# The zombie template: proportions, materials and body parts on the humanoid skeleton.
from build import *
from humanoid import humanoid

P = dict(pelvis=0.95, spine=0.09, chest=0.21, neck=0.28, shoulderX=0.23, shoulderY=0.18,
         upperArm=0.29, lowerArm=0.27, hipX=0.11, hipDrop=0.04, upperLeg=0.42, lowerLeg=0.41)
mats = {
    "ZombieSkinGrey": "#9db39aff", "ZombieSkinGreen": "#7fbf5aff", "ZombieSkinPurple": "#a88cc9ff",
    "ZombieSkinPale": "#c9d1b8ff", "ZombieSkinBruised": "#6f8f5fff", "ZombieSkinBoss": "#5f8a4aff", "ZombieSkinBossRed": "#b9695fff",
    "ZombieShirtWhite": "#e8e6dcff", "ZombieShirtOrange": "#ff8c1aff", "ZombieShirtBlack": "#2b2b33ff",
    "ZombieShirtBloody": "#b3262eff", "ZombieShirtTorn": "#8a7f6aff", "ZombieShirtBoss": "#3a4a8cff", "ZombieShirtBossRed": "#5a1f2aff",
    "ZombiePantsDark": "#3a3f55ff", "ZombiePantsJeans": "#3b5fa8ff", "ZombiePantsGrey": "#6d6d78ff", "ZombiePantsBoss": "#2a2a2aff",
    "ZombieShoe": "#3b2a22ff", "ZombieTie": "#d8262eff", "ZombieCap": "#2e7de0ff", "ZombieMohawk": "#3cf05aff",
    "ZombieBlood": "#9e0f1aff", "ZombieArmor": "#a7b0bcff", "ZombieSpike": "#e8e2d0ff", "ZombieEye": "#f2f25aff",
    "ZombieEyeRed": "#ff3a2aff", "ZombieMouth": "#3a1a1aff",
}
for k, v in mats.items(): write_material(k, v)

# Base body parts: painted by whichever look is worn.
SKIN, SHIRT, PANTS, SHOE = [], [], [], []
def p(kind, *a, **k):
    o = part(*a, **k)
    {"skin": SKIN, "shirt": SHIRT, "pants": PANTS, "shoe": SHOE}[kind].append(o["name"])
    return o

extras = {}  # bone -> extra objects (look parts, armour)
def add(bone, *objs):
    extras.setdefault(bone, []).extend(objs)

def side(s, sx):
    return {
        s + "UpperArm": [p("shirt", s + "Sleeve", "Capsule", (0.13, 0.1, 0.13), (0, -0.07, 0), "ZombieShirtWhite"),
                         p("skin", s + "Arm", "Capsule", (0.09, 0.14, 0.09), (0, -0.15, 0), "ZombieSkinGrey")],
        s + "LowerArm": [p("skin", s + "Forearm", "Capsule", (0.085, 0.13, 0.085), (0, -0.13, 0), "ZombieSkinGrey")],
        s + "Hand": [p("skin", s + "Claw", "Sphere", (0.11, 0.13, 0.08), (0, -0.06, 0.01), "ZombieSkinGrey")],
        s + "UpperLeg": [p("pants", s + "Thigh", "Capsule", (0.16, 0.21, 0.16), (0, -0.2, 0), "ZombiePantsDark")],
        s + "LowerLeg": [p("pants", s + "Shin", "Capsule", (0.13, 0.2, 0.13), (0, -0.2, 0), "ZombiePantsDark")],
        s + "Foot": [p("shoe", s + "Shoe", "RoundedBox", (0.14, 0.11, 0.27), (0, -0.03, 0.05), "ZombieShoe")],
    }

parts = {
    "Pelvis": [p("pants", "Hips", "Sphere", (0.36, 0.24, 0.24), (0, 0, 0), "ZombiePantsDark")],
    "Spine": [p("shirt", "Belly", "Capsule", (0.33, 0.12, 0.23), (0, 0.07, 0), "ZombieShirtWhite")],
    "Chest": [p("shirt", "Torso", "Capsule", (0.42, 0.14, 0.26), (0, 0.1, 0), "ZombieShirtWhite"),
              p("skin", "Neck", "Cylinder", (0.1, 0.06, 0.1), (0, 0.25, 0), "ZombieSkinGrey")],
}
parts.update(side("Left", -1)); parts.update(side("Right", 1))
# The head object that swells on head hits holds the face; looks hang their hair and hats inside it.
head_kids = [p("skin", "Face", "Sphere", (0.31, 0.33, 0.3), (0, 0.16, 0), "ZombieSkinGrey"),
             p("skin", "Jaw", "RoundedBox", (0.22, 0.09, 0.2), (0, 0.03, 0.05), "ZombieSkinGrey"),
             part("Mouth", "RoundedBox", (0.14, 0.035, 0.05), (0, 0.06, 0.15), "ZombieMouth", shadows=False),
             part("LeftEye", "Sphere", (0.07, 0.07, 0.04), (-0.065, 0.17, 0.135), "ZombieEye", shadows=False),
             part("RightEye", "Sphere", (0.055, 0.055, 0.04), (0.07, 0.165, 0.135), "ZombieEye", shadows=False)]
looks = {}
def look_part(look, obj, active):
    obj = dict(obj); obj["active"] = active
    looks.setdefault(look, []).append(obj["name"])
    return obj
# Normal looks: office worker with a tie, builder with a cap, punk with a mohawk.
head_kids += [look_part("Office", part("OfficeHair", "Sphere", (0.32, 0.2, 0.32), (0, 0.26, -0.02), "ZombieShoe"), True),
              look_part("Worker", part("WorkerCap", "Sphere", (0.33, 0.18, 0.33), (0, 0.27, 0), "ZombieCap"), False),
              look_part("Worker", part("WorkerCapPeak", "RoundedBox", (0.24, 0.03, 0.16), (0, 0.24, 0.19), "ZombieCap"), False),
              look_part("Punk", part("PunkMohawk", "RoundedBox", (0.06, 0.14, 0.3), (0, 0.32, -0.01), "ZombieMohawk"), False),
              look_part("Bruised", part("BruisedBlood", "Sphere", (0.16, 0.12, 0.05), (0.05, 0.22, 0.13), "ZombieBlood", shadows=False), False),
              look_part("Gored", part("GoredBlood", "Sphere", (0.2, 0.08, 0.06), (-0.03, 0.05, 0.14), "ZombieBlood", shadows=False), False),
              look_part("Brute", part("BruteHornLeft", "Cone", (0.06, 0.07, 0.06), (-0.12, 0.32, 0), "ZombieSpike", rot=(0, 0, 25)), False),
              look_part("Brute", part("BruteHornRight", "Cone", (0.06, 0.07, 0.06), (0.12, 0.32, 0), "ZombieSpike", rot=(0, 0, -25)), False),
              look_part("Giant", part("GiantBrow", "RoundedBox", (0.3, 0.06, 0.1), (0, 0.23, 0.12), "ZombieShoe"), False)]
# Armour worn on the body, and the loose copies that drop when a hit knocks it off.
def armour(bone, worn_name, shape, size, pos, rot=None):
    worn = part(worn_name + "Worn", shape, size, pos, "ZombieArmor", rot=rot)
    loose = part(worn_name + "Loose", shape, size, pos, "ZombieArmor", rot=rot, active=False)
    loose["layer"] = "Enemy"
    loose["components"] += [{"type": "Rigidbody", "fields": {"mass": 2}},
                            {"type": "BoxCollider", "fields": {"size": r([size[0], size[1] * (2 if shape in ('Capsule', 'Cylinder') else 1), size[2]])}}]
    return worn, loose
ARM = {}
for name, bone_, shape, size, pos in [
        ("Helmet", "HeadPart", "Sphere", (0.35, 0.22, 0.35), (0, 0.25, 0)),
        ("LeftBracer", "LeftLowerArm", "Cylinder", (0.11, 0.07, 0.11), (0, -0.14, 0)),
        ("RightBracer", "RightLowerArm", "Cylinder", (0.11, 0.07, 0.11), (0, -0.14, 0)),
        ("LeftGreave", "LeftLowerLeg", "Cylinder", (0.15, 0.09, 0.15), (0, -0.16, 0.01)),
        ("RightGreave", "RightLowerLeg", "Cylinder", (0.15, 0.09, 0.15), (0, -0.16, 0.01)),
        ("ChestPlate", "Chest", "RoundedBox", (0.38, 0.15, 0.07), (0, 0.03, 0.13))]:
    worn, loose = armour(bone_, name, shape, size, pos)
    ARM[name] = (bone_, worn["name"], loose["name"])
    if bone_ == "HeadPart": head_kids += [worn, loose]
    else: add(bone_, worn, loose)

head_part = {"name": "HeadPart", "children": head_kids}
extras.setdefault("Head", []).append(head_part)
# Look parts on the body.
add("Chest", look_part("Office", part("OfficeTie", "RoundedBox", (0.07, 0.22, 0.03), (0, 0.08, 0.135), "ZombieTie", rot=(8, 0, 0)), True),
    look_part("Worker", part("WorkerVestStripe", "Capsule", (0.425, 0.025, 0.265), (0, 0.05, 0), "ZombieArmor"), False),
    look_part("Bruised", part("BruisedChestBlood", "Sphere", (0.18, 0.16, 0.06), (-0.08, 0.12, 0.12), "ZombieBlood", shadows=False), False),
    look_part("Gored", part("GoredRibs", "RoundedBox", (0.2, 0.14, 0.05), (0.06, 0.06, 0.125), "ZombieBlood", shadows=False), False),
    look_part("Brute", part("BruteShoulderLeft", "Sphere", (0.22, 0.16, 0.22), (-0.24, 0.2, 0), "ZombieSpike"), False),
    look_part("Brute", part("BruteShoulderRight", "Sphere", (0.22, 0.16, 0.22), (0.24, 0.2, 0), "ZombieSpike"), False),
    look_part("Giant", part("GiantBelt", "Capsule", (0.43, 0.03, 0.27), (0, -0.02, 0), "ZombieShoe"), False))
add("RightLowerArm", look_part("Punk", part("PunkWristband", "Cylinder", (0.1, 0.03, 0.1), (0, -0.22, 0), "ZombieTie"), False))
add("LeftUpperLeg", look_part("Punk", part("PunkKneeRip", "Sphere", (0.12, 0.07, 0.05), (0, -0.36, 0.07), "ZombieSkinPurple", shadows=False), False))

body = humanoid(P, parts, extras)
# Hunched: the spine leans forward and the head comes up to look ahead.
body["children"][1]["rotation"] = [12, 0, 0]  # Spine

# Paths of the body parts for the looks' paint lists.
paths = {}
def index(o, path):
    here = path + "/" + o["name"]
    paths[o["name"]] = here
    for c in o.get("children", []): index(c, here)
index(body, "Zombie")

LOOKS = {  # look: (skin, shirt, pants)
    "Office": ("ZombieSkinGrey", "ZombieShirtWhite", "ZombiePantsDark"),
    "Worker": ("ZombieSkinGreen", "ZombieShirtOrange", "ZombiePantsJeans"),
    "Punk": ("ZombieSkinPurple", "ZombieShirtBlack", "ZombiePantsGrey"),
    "Bruised": ("ZombieSkinBruised", "ZombieShirtBloody", "ZombiePantsDark"),
    "Gored": ("ZombieSkinPale", "ZombieShirtTorn", "ZombiePantsGrey"),
    "Brute": ("ZombieSkinBoss", "ZombieShirtBoss", "ZombiePantsBoss"),
    "Giant": ("ZombieSkinBossRed", "ZombieShirtBossRed", "ZombiePantsBoss"),
}
LOOSE_BODY = ["LooseHead", "LooseLeftForearm", "LooseLeftUpperArm", "LooseRightForearm", "LooseRightUpperArm"]
def look(name, active):
    skin, shirt, pants = LOOKS[name]
    paint = []
    for kind, mat in (("skin", skin), ("shirt", shirt), ("pants", pants)):
        for n in {"skin": SKIN, "shirt": SHIRT, "pants": PANTS}[kind]:
            paint.append({"renderer": {"ref": paths[n]}, "material": {"asset": "Materials/Characters/" + mat}})
    for n in LOOSE_BODY:
        paint.append({"renderer": {"ref": "Zombie/LooseParts/" + n},
                      "material": {"asset": "Materials/Characters/" + (shirt if "Upper" in n else skin)}})
    o = {"name": name}
    if not active: o["active"] = False
    o["components"] = [{"type": "CharacterSkin", "fields": {
        "paint": paint, "parts": [{"ref": paths[n]} for n in looks.get(name, [])]}}]
    return o

def loose(name, shape, size, mat):
    o = part(name, shape, size, (0, 1, 0), mat, active=False)
    o["layer"] = "Enemy"
    o["components"] += [{"type": "Rigidbody", "fields": {"mass": 3}},
                        {"type": "CapsuleCollider" if shape == "Capsule" else "SphereCollider",
                         "fields": {"radius": round(size[0] / 2, 3), "height": round(size[1] * 2, 3)} if shape == "Capsule" else {"radius": round(size[0] / 2, 3)}}]
    return o

root = {"name": "Zombie", "tag": "Zombie", "layer": "Enemy", "components": [
    # A crowd of them runs mostly out of view: those off screen keep playing without posing bones.
    {"type": "Animator", "fields": {"controller": {"asset": "Animations/Zombie"},
                                    "cullingMode": "CullUpdateTransforms"}},
    {"type": "LocomotionSpeed", "fields": {"referenceSpeed": 1.6}},
    {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": "FreezeRotation"}},
    {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.35, "height": 2}},
    # Out of the physics world while it walks: a zombie only tumbles once something hits it.
    {"type": "ActiveRagdoll", "fields": {"kinematicCollides": False}},
    {"type": "PuppetBehaviour", "fields": {"puppet": {"ref": "Zombie"}}}],
    "children": [body,
        {"name": "ZombieSkins", "children": [look("Office", True), look("Worker", False), look("Punk", False)]},
        {"name": "ZombieHitSkins", "children": [look("Bruised", False), look("Gored", False)]},
        {"name": "ZombieBossSkins", "children": [look("Brute", False), look("Giant", False)]},
        {"name": "LooseParts", "children": [
            loose("LooseHead", "Sphere", (0.31, 0.33, 0.3), "ZombieSkinGrey"),
            loose("LooseLeftForearm", "Capsule", (0.085, 0.13, 0.085), "ZombieSkinGrey"),
            loose("LooseLeftUpperArm", "Capsule", (0.1, 0.14, 0.1), "ZombieShirtWhite"),
            loose("LooseRightForearm", "Capsule", (0.085, 0.13, 0.085), "ZombieSkinGrey"),
            loose("LooseRightUpperArm", "Capsule", (0.1, 0.14, 0.1), "ZombieShirtWhite")]}]}
write_template("Characters/Zombie", root)
