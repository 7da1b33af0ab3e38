# Writes the stage zombie (content/templates/Enemies/Zombie.json) from the zombie character
# (content/templates/Characters/Zombie.json, written by scripts/character-content.py): a placement root
# "Zombie" that the stage setup moves and scales, holding the character as "Body" with the zombie's own
# components added on it (a template instance cannot take components). Run from the repository root
# after the character changes.
import json

B = "Zombie/Body"
character = json.load(open("content/templates/Characters/Zombie.json"))["root"]
# The character's own references now point one level down.
body = json.loads(json.dumps(character).replace('"Zombie/', '"' + B + '/').replace('"ref": "Zombie"', '"ref": "' + B + '"'))
body["name"] = "Body"

paths = {}
def index(o, path):
    paths.setdefault(o["name"], path)
    for c in o.get("children", []):
        index(c, path + "/" + c["name"])
index(body, B)
ref = lambda name: {"ref": paths[name]}
refs = lambda *names: [ref(n) for n in names]
clips = lambda kind, n: [{"asset": f"Animations/Clips/Zombie/{kind}{i}"} for i in range(n)]

controller = {
    "_zombiSkinsHolder": ref("ZombieSkins"), "_zombiHitSkinsHolder": ref("ZombieHitSkins"),
    "_zombiBossSkinsHolder": ref("ZombieBossSkins"),
    "_collider": {"ref": B}, "_animator": {"ref": B}, "_agent": {"ref": B}, "deactivateMe": {"ref": B},
    "_headPart": ref("HeadPart"),
    "_idleAnimationClips": clips("Idle", 2), "_walkAnimationClips": clips("Walk", 2), "_runAnimationClips": clips("Run", 2),
    "headArmorsSkinned": refs("HelmetWorn"), "headArmorsMesh": refs("HelmetLoose"),
    "leftArmArmorsSkinned": refs("LeftBracerWorn"), "leftArmArmorsMesh": refs("LeftBracerLoose"),
    "rightArmArmorsSkinned": refs("RightBracerWorn"), "rightArmArmorsMesh": refs("RightBracerLoose"),
    "leftFootArmorsSkinned": refs("LeftGreaveWorn"), "leftFootArmorsMesh": refs("LeftGreaveLoose"),
    "righFootArmorsSkinned": refs("RightGreaveWorn"), "righFootArmorsMesh": refs("RightGreaveLoose"),
    "bodyArmorsSkinned": refs("ChestPlateWorn"), "bodyArmorsMesh": refs("ChestPlateLoose"),
}
damage = {
    "ragdollMaster": {"ref": B}, "ragdollBehaviour": {"ref": B},
    "_leftArmJoints": refs("LeftLowerArm", "LeftUpperArm"), "_rightArmJoints": refs("RightLowerArm", "RightUpperArm"),
    "_headJoint": ref("Head"),
    "_leftArmParts": refs("LooseLeftForearm", "LooseLeftUpperArm"),
    "_rightArmParts": refs("LooseRightForearm", "LooseRightUpperArm"),
    "_headPart": ref("LooseHead"),
}
# No body of its own: a moving, turning kinematic body is rebuilt in the physics world every frame, which
# a crowd of zombies cannot afford. Its capsule is a static collider that follows it; the stage's traps
# carry kinematic bodies, so their triggers still meet it.
body["components"] = [c for c in body["components"] if c["type"] != "Rigidbody"]
# The controller first: a placement's untyped reference to the zombie takes the first component.
body["components"] = [
    {"type": "ZombieController", "fields": controller},
    {"type": "ZombieDamageController", "fields": damage},
    {"type": "Flicker", "fields": {"GFX": [{"ref": B}]}},
    {"type": "DeactivateMe"}, {"type": "CoinHit"},
    {"type": "NavMeshAgent", "fields": {"speed": 4.2, "acceleration": 14, "angularSpeed": 540, "stoppingDistance": 0.6, "radius": 0.4}},
] + body["components"]
with open("content/templates/Enemies/Zombie.json", "w") as f:
    json.dump({"root": {"name": "Zombie", "children": [body]}}, f, indent=1)
    f.write("\n")
