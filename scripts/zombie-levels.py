# Writes the enemy levels on the camera rig and scenery of level 1: level 10 (Levels/Lv10.json), a night
# road where zombies wait beside laser fences, a vacuum strip, a paint roller, breakable crates with a
# gem, and a boss whose death opens the gate to the finish; level 11 (Levels/Lv11.json), a field of hex
# tiles that sink under the runner and fill the country bar, ending in the quiz. Run from the repository
# root, then rehash the replays (zefa rehash-replay content/replays/*.replay).
import copy, json

def shape(name, pos, kind, size, color, rot=None, shadows=True):
    o = {"name": name, "position": pos}
    if rot: o["rotation"] = rot
    f = {"shape": kind, "size": size, "color": color, "overrideColor": True}
    if not shadows: f["castShadows"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": f}]
    return o

def retarget(o, old, new):
    return json.loads(json.dumps(o).replace('"' + old + '/', '"' + new + '/').replace('"' + old + '"', '"' + new + '"'))

def trap(name, pos, size, kind, color, posts=True, **fields):
    f = {"kind": kind}
    f.update(fields)
    o = {"name": name, "position": pos, "layer": "Trigger", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": size}},
        # A body of its own, so its trigger meets the zombies' static capsules.
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "ZombieTrap", "fields": f}], "children": []}
    return o

def fence(name, x, z0, z1, **fields):
    """A laser fence along the road: zombies that chase across it are cut down."""
    length = z1 - z0
    o = trap(name, [x, 1, (z0 + z1) / 2], [0.3, 2, length], "GetHit", None, **fields)
    o["children"] = [shape("Beam" + str(i), [0, -0.6 + 0.45 * i, 0], "Box", [0.05, 0.05, length], "#ff3b5cff", shadows=False)
                     for i in range(4)]
    n = int(length // 4) + 1
    o["children"] += [shape("Post" + str(i), [0, 0.0, -length / 2 + i * length / (n - 1)], "Cylinder", [0.14, 1.0, 0.14], "#3a3f4bff")
                      for i in range(n)]
    return o

def strip(name, x, z0, z1, kind, color, label):
    length = z1 - z0
    o = trap(name, [x, 1, (z0 + z1) / 2], [0.6, 2, length], kind, color)
    o["children"] = [shape("Rail", [0, -0.97, 0], "Box", [0.7, 0.06, length], color, shadows=False),
                     {"name": "Sign", "position": [0, 1.6, 0], "rotation": [0, 0, 0], "components": [
                         {"type": "TextMesh3D", "fields": {"text": label, "fontSize": 64, "color": color, "characterSize": 0.5}}]}]
    return o

def zombie(name, pos, rot=180, **placement):
    spot = {"name": name + "Spot", "position": pos, "rotation": [0, rot, 0], "components": [
        {"type": "StaticZombieSetup", "fields": {"staticZombie": dict({
            "zombieGO": {"ref": f"Lv10/Stage0/Objects/Zombies/{name}"},
            "zombieMechanismBehaviour": "Follow", "zombieBehaviour": "running"}, **placement)}}]}
    return spot, {"name": name, "template": "Enemies/Zombie", "position": pos}

def crate(name, pos, health, damage, gem=None, hasCoin=False):
    base = f"Lv10/Stage0/Objects/{name}"
    fields = {"_health": health, "hasCoin": hasCoin, "modular3DText": {"ref": base + "/HitPoints"}}
    if gem: fields["_connectedGem"] = {"ref": gem}
    return {"name": name, "position": pos, "layer": "Trigger", "components": [
        {"type": "BreakableOnTheWayController", "fields": fields},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.6, 2, 1.2]}},
        {"type": "BreakableHitTrigger", "fields": {"breakable": {"ref": base}, "damage": damage,
                                                   "intactBody": {"ref": base + "/Crate"}, "debris": {"ref": base + "/Debris"}}}],
        "children": [
            {"name": "Crate", "children": [
                shape("Box", [0, 0.1, 0], "RoundedBox", [1.5, 1.5, 1.1], "#b5803fff"),
                shape("BandA", [0, 0.5, 0], "Box", [1.54, 0.14, 1.14], "#6e4a23ff"),
                shape("BandB", [0, -0.3, 0], "Box", [1.54, 0.14, 1.14], "#6e4a23ff")]},
            {"name": "Debris", "active": False, "children": [
                shape("Plank" + str(i), [(-0.6 + 0.4 * i), -0.9, 0.3 * (i % 2)], "Box", [0.5, 0.08, 0.18], "#9c6b32ff",
                      rot=[0, 25 * i, 8 * (i % 3)]) for i in range(4)]},
            {"name": "HitPoints", "position": [0, 1.3, 0], "components": [
                {"type": "TextMesh3D", "fields": {"text": str(health), "fontSize": 96, "color": "#ffffffff", "characterSize": 0.6}}]}]}

def gem(name, pos):
    """A gem locked in a crate: it shows once the crate is smashed open."""
    return {"name": name, "position": pos, "layer": "Collectible", "components": [
        # The crate frees it (Collector.canCollectible); the touch flies it to the HUD's gem counter.
        {"type": "Collector", "fields": {"_collectType": "Automatic", "_collectibleType": "Gem"}},
        {"type": "DollarCollect", "fields": {"_collectType": "WithPlayer", "_collectibleType": "Gem", "amount": 1}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.55}},
        {"type": "Rigidbody", "fields": {"useGravity": False, "isKinematic": True}}],
        "children": [{"name": "Spin", "components": [{"type": "ConstantRotator", "fields": {"rotationSpeed": [0, 120, 0]}}],
                      "children": [shape("Stone", [0, 0, 0], "Box", [0.5, 0.5, 0.5], "#4dd0e1ff", rot=[45, 0, 45])]}]}

def build():
    lv1 = json.load(open("content/templates/Levels/Lv1.json"))["root"]
    keep = {c["name"]: c for c in lv1["children"]}
    lv = {"name": "Lv10", "components": copy.deepcopy(lv1["components"]), "children": []}
    lv["components"][0]["fields"]["levelStages"] = [{"ref": "Lv1/Stage0"}]
    for name in ["Main Camera", "Sun", "Cameras", "CameraRig", "CameraEffects"]:
        lv["children"].append(copy.deepcopy(keep[name]))
    cam = lv["children"][0]["components"][0]["fields"]
    cam["backgroundColor"] = "#2b2d55ff"
    sun = lv["children"][1]["components"][0]["fields"]
    sun["color"], sun["intensity"] = "#c9d2ffff", 1.3
    lv["children"].append({"name": "Path", "components": [{"type": "SplineComputer", "fields": {
        "type": "CatmullRom", "space": "World", "points": [[0, 0, 0], [0, 0, 25], [0, 0, 50], [0, 0, 75], [0, 0, 100]]}}]})
    lv["children"].append({"name": "Ground", "position": [0, -0.1, 50], "components": [
        {"type": "ShapeRenderer", "fields": {"shape": "Box", "size": [12, 0.2, 110], "material": {"asset": "Materials/Ground"},
                                             "color": "#4a4e5cff", "overrideColor": True}},
        {"type": "BoxCollider", "fields": {"size": [12, 0.2, 110]}},
        {"type": "NavMeshSurface", "fields": {"center": [0, 0.1, 0], "size": [12, 110]}}]})
    lv["children"].append({"name": "Collectibles", "children": [
        {"name": "Coins1", "template": "Collectibles/CoinRow", "position": [0, 1, 6]},
        {"name": "Coins2", "template": "Collectibles/CoinRow", "position": [-3.5, 1, 74]}]})

    spots, bodies = [], []
    for args in [("Z1", [-4.6, 0, 27], 90, {"targetSeeRange": 6}),
                 ("Z2", [4.6, 0, 33], 270, {"targetSeeRange": 6}),
                 ("Z3", [-4.6, 0, 40], 90, {"targetSeeRange": 6}),
                 ("Z4", [0, 0, 62], 180, {"targetSeeRange": 6}),
                 ("Z5", [2.2, 0, 78], 270, {"targetSeeRange": 7}),
                 ("Boss", [1.6, 0, 90], 270, {"targetSeeRange": 7, "boss": True, "health": 2,
                                                "lives": [{"forceSpawnOne": False}, {"forceSpawnOne": False}]})]:
        s, b = zombie(args[0], args[1], args[2], **args[3])
        spots.append(s)
        bodies.append(b)
    objects = [
        {"name": "Spots", "children": spots},
        {"name": "Zombies", "children": bodies},
        fence("FenceLeft", -2.3, 18, 46, damage=100, bodyPart="Head", cutsLeftArm=True),
        fence("FenceRight", 2.3, 18, 46, damage=100, bodyPart="Head", cutsRightArm=True),
        strip("Vacuum", -1.7, 52, 70, "Vacuum", "#4dd0e1ff", "VACUUM"),
        strip("Roller", 0.2, 72, 83, "Painter", "#ffd43bff", "PAINT"),
        fence("BossFenceOuter", 0.1, 85, 95, damage=1, bodyPart="Head"),
        fence("BossFenceInner", -1.1, 85, 95, damage=1, bodyPart="Head", cutsRightArm=True),
        crate("CrateGem", [-3.5, 1, 68], 3, 3, gem="Lv10/Stage0/Objects/CrateGemPrize", hasCoin=True),
        gem("CrateGemPrize", [-3.5, 1, 68]),
        crate("CrateHeavy", [0, 1, 50], 5, 3),
        {"name": "BossGate", "position": [-3.2, 1.5, 96], "tag": "Obstacle", "layer": "Obstacle", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [5.4, 3, 0.6]}},
            {"type": "ShapeRenderer", "fields": {"shape": "Box", "size": [5.4, 3, 0.3], "color": "#8b2f4fff", "overrideColor": True}},
            {"type": "KillPlayer"}], "children": [
            {"name": "GateSign", "position": [0, 2, -0.3], "components": [
                {"type": "TextMesh3D", "fields": {"text": "KILL THE BOSS", "fontSize": 72, "color": "#ffffffff", "characterSize": 0.5}}]}]},
        {"name": "BossWatcher", "components": [
            {"type": "ZombiesDiedCallbackEvent", "fields": {
                "zombies": [{"ref": "Lv10/Stage0/Objects/Spots/BossSpot"}],
                "eventingScript": {"ref": "Lv10/Stage0/OpenGate"}}}]},
        shape("FinishLine", [0, 0.05, 98], "Box", [12, 0.1, 1], "#ffffffff"),
    ]
    stage = {"name": "Stage0", "components": [{"type": "StageSetupSimple", "fields": {"musicType": 1, "stageObjects": {"ref": "Lv1/Stage0/Objects"}}}],
             "children": [{"name": "Objects", "children": objects},
                          {"name": "OpenGate", "components": [{"type": "EventingScript", "fields": {"eventing": {
                              "deactivateObjects": [{"ref": "Lv10/Stage0/Objects/BossGate"}]}}}]},
                          {"name": "Finish", "position": [0, 1.5, 99], "tag": "ST", "components": [
                              {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [14, 4, 1]}}]}]}
    lv["children"].append(stage)
    scenery = copy.deepcopy(keep["Scenery"])
    lv["children"].append(scenery)
    lv = retarget(lv, "Lv1", "Lv10")
    # Night: darker grass and kerbs in the level's purple.
    text = json.dumps(lv).replace("#7cc46aff", "#2f4a3aff").replace("#e8493fff", "#6c3fb0ff")
    return {"root": json.loads(text)}

HEX = [[0.5, 0.289], [0, 0.577], [-0.5, 0.289], [-0.5, -0.289], [0, -0.577], [0.5, -0.289]]
HEX = [[round(x * 0.866, 3), round(y * 0.866, 3)] for x, y in HEX]  # within the unit square

def hexTile(name, x, z, raised):
    """A hex slab on a pillar; raised ones stand 0.5 to 0.8 up until the runner presses them down."""
    return {"name": name, "position": [x, 0.3 if raised else 0.05, z], "rotation": [90, 0, 0], "layer": "Trigger", "components": [
        {"type": "ShapeRenderer", "fields": {"shape": "Extrusion", "outline": HEX, "size": [2.3, 2.3, 0.14],
                                             "material": {"asset": "Materials/HexTile"}}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [1.8, 1.8, 1.6], "center": [0, 0, -0.7]}},
        {"type": "IsActive"}, {"type": "testCollider"}],
        "children": [{"name": "Pillar", "position": [0, 0, 0.8], "rotation": [-90, 0, 0], "components": [
            {"type": "ShapeRenderer", "fields": {"shape": "Cylinder", "size": [1.7, 0.75, 1.7], "color": "#7a6a5aff", "overrideColor": True}}]}]}

def block(name, x, z):
    return {"name": name, "position": [x, 1, z], "tag": "Obstacle", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.4, 2, 1]}},
        {"type": "ShapeRenderer", "fields": {"shape": "RoundedBox", "size": [2.4, 2, 1], "material": {"asset": "Materials/Obstacle"}}},
        {"type": "KillPlayer"}]}

# The runner's way over the field: the middle lane, the left lane past the first block, the right lane
# past the second. Raised tiles lie on it; flat ones fill the rest of the field.
ROUTE = [(0, z) for z in (18, 22)] + [(-3, z) for z in (30, 34, 38, 42)] + [(3, z) for z in (50, 54, 58, 62)]

def buildHex():
    lv1 = json.load(open("content/templates/Levels/Lv1.json"))["root"]
    keep = {c["name"]: c for c in lv1["children"]}
    lv = {"name": "Lv11", "components": copy.deepcopy(lv1["components"]), "children": []}
    lv["components"][0]["fields"]["levelStages"] = [{"ref": "Lv1/Stage0"}]
    for name in ["Main Camera", "Sun", "Cameras", "CameraRig", "CameraEffects"]:
        lv["children"].append(copy.deepcopy(keep[name]))
    lv["children"].append({"name": "Path", "components": [{"type": "SplineComputer", "fields": {
        "type": "CatmullRom", "space": "World", "points": [[0, 0, 0], [0, 0, 20], [0, 0, 40], [0, 0, 60], [0, 0, 80]],
        "triggers": [{"name": "Field end", "percent": 0.86, "direction": "Forward",
                      "onCross": [{"target": "Lv1/Stage0/FieldEnd", "component": "EventingScript", "op": "ExecuteEvents"}]}]}}]})
    lv["children"].append({"name": "Ground", "position": [0, -0.1, 90], "components": [
        {"type": "ShapeRenderer", "fields": {"shape": "Box", "size": [12, 0.2, 200], "material": {"asset": "Materials/Ground"},
                                             "color": "#c9b99aff", "overrideColor": True}}]})
    tiles, flat = [], 0
    for i, z in enumerate(range(14, 66, 4)):
        for x in (-3, 0, 3):
            raised = (x, z) in ROUTE
            tiles.append(hexTile(("Up" if raised else "Flat") + f"{i}_{x + 3}", x, z, raised))
    objects = [{"name": "Tiles", "children": tiles},
               block("BlockMiddle", 0, 28), block("BlockLeft", -3, 47),
               {"name": "CountryBar", "components": [{"type": "HexStageStarter"}]},
               shape("FinishLine", [0, 0.05, 70], "Box", [12, 0.1, 1], "#ffffffff")]
    stage = {"name": "Stage0", "components": [{"type": "StageSetupSimple", "fields": {"musicType": 1, "stageObjects": {"ref": "Lv1/Stage0/Objects"}}}],
             "children": [{"name": "Objects", "children": objects},
                          {"name": "FieldEnd", "components": [{"type": "EventingScript", "fields": {"eventing": {"stopPlayer": True}}}]}]}
    lv["children"].append(stage)
    lv["children"].append(copy.deepcopy(keep["Scenery"]))
    lv = retarget(lv, "Lv1", "Lv11")
    text = json.dumps(lv).replace("#7cc46aff", "#d9c27aff").replace("#e8493fff", "#f2a93bff")
    return {"root": json.loads(text)}

for n, level in ((10, build), (11, buildHex)):
    with open(f"content/templates/Levels/Lv{n}.json", "w") as f:
        json.dump(level(), f, indent=1)
        f.write("\n")
