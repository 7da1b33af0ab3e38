# Writes the bonus-section levels (7: the gate game's saucer flight, 8: ziplines, 9: the money-roll
# chain) into content/templates/Levels/Lv7-9.json from level 1's cameras and rig; run from the
# repository root, then rehash the replays (zefa rehash-replay content/replays/*.replay).
import copy, json, random, sys

def shape(name, pos, kind, size, color, rot=None, shadows=True):
    o = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot: o["rotation"] = rot
    f = {"shape": kind, "size": [round(v, 3) for v in size], "color": color, "overrideColor": True}
    if not shadows: f["castShadows"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": f}]
    return o

def named(kids):
    # Siblings need names of their own: content addresses objects by path.
    for i, k in enumerate(kids):
        k["name"] = "%s%d" % (k["name"], i)
    return kids

def base(n, sky, sun, path_points, triggers, stages):
    """Level 1's camera set-up, lights and rig renamed for level n, with its own path and stages."""
    src = json.load(open('content/templates/Levels/Lv1.json'))['root']
    text = json.dumps([c for c in src['children'] if c['name'] in ('Main Camera', 'Sun', 'Cameras', 'CameraRig', 'CameraEffects')])
    kids = json.loads(text.replace('"Lv1/', '"Lv%d/' % n))
    for c in kids:
        if c['name'] == 'Main Camera': c['components'][0]['fields']['backgroundColor'] = sky
        if c['name'] == 'Sun': c['rotation'] = sun
    lm = copy.deepcopy(src['components'][0])
    lm = json.loads(json.dumps(lm).replace('"Lv1/', '"Lv%d/' % n))
    lm['fields']['levelStages'] = [{"ref": "Lv%d/%s" % (n, s)} for s in stages]
    path = {"name": "Path", "components": [{"type": "SplineComputer", "fields": {
        "type": "CatmullRom", "space": "World", "points": path_points, "triggers": triggers}}]}
    return {"name": "Lv%d" % n, "components": [lm], "children": kids + [path]}

def trigger(name, percent, target):
    return {"name": name, "percent": percent, "direction": "Forward",
            "onCross": [{"target": target, "component": "EventingScript", "op": "ExecuteEvents"}]}

def road(z0, z1, color, kerbA, kerbB, terrain, rnd, props=True):
    kids = [shape("Road", [0, -0.1, (z0 + z1) / 2], "Box", [12, 0.2, z1 - z0], color)]
    kids[0]["components"][0]["fields"]["material"] = {"asset": "Materials/Ground"}
    for side in (-1, 1):
        kids.append(shape("Terrain", [side * 31, -0.15, (z0 + z1) / 2], "Box", [50, 0.1, z1 - z0], terrain, shadows=False))
        z, i = z0, 0
        while z < z1 - 0.01:
            kids.append(shape("Kerb", [side * 6.15, 0.06, z + 1.5], "Box", [0.3, 0.12, 3], kerbA if i % 2 == 0 else kerbB, shadows=False))
            z += 3; i += 1
        z = z0 + 4
        while props and z < z1 - 2:
            x = side * rnd.uniform(9.0, 15.0)
            h = rnd.uniform(1.2, 2.0)
            kids.append({"name": "Tree", "children": [
                shape("Trunk", [x, h / 2, z], "Cylinder", [0.45, h / 2, 0.45], "#8a5a3cff"),
                shape("Crown", [x, h + 1.1, z], "Sphere", [2.6, 2.4, 2.6], rnd.choice(["#4caf50ff", "#5bbf4fff", "#3f9b46ff"]))]})
            z += rnd.uniform(7.0, 11.0)
    z = z0 + 2
    while z < z1 - 2:
        kids.append(shape("Marking", [0, 0.005, z], "Box", [0.18, 0.01, 2.2], "#f4f4f4ff", shadows=False))
        z += 6.0
    return kids

def obstacle(name, x, z):
    o = {"name": name, "position": [x, 1, z], "tag": "Obstacle", "layer": "Obstacle", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2, 2, 1]}},
        {"type": "ShapeRenderer", "fields": {"shape": "RoundedBox", "size": [2, 2, 1], "material": {"asset": "Materials/Obstacle"}}},
        {"type": "KillPlayer"}]}
    o["children"] = [{"name": "Bands", "children": [
        shape("Band%d" % i, [0, y, 0], "Box", [2.04, 0.28, 1.04], "#f8f9faff") for i, y in enumerate((-0.45, 0.45))]}]
    return o

def st(name, z):
    return {"name": name, "position": [0, 1.5, z], "tag": "ST", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [14, 4, 1]}}]}

def coins(name, x, z, template="Collectibles/CoinRow"):
    return {"name": name, "template": template, "position": [x, 1, z]}

def script(name, eventing):
    return {"name": name, "components": [{"type": "EventingScript", "fields": {"eventing": eventing}}]}

def stage(n, name, music, objects, extra=(), comps=()):
    return {"name": name, "components": [{"type": "StageSetupSimple", "fields": dict(
        {"musicType": music, "stageObjects": {"ref": "Lv%d/%s/Objects" % (n, name)}}, **dict(comps))}],
        "children": [{"name": "Objects", "children": objects}] + list(extra)}

# ---------------------------------------------------------------------------------------------
# Level 7: a short run to the gate, then the saucer flight over the bay.

def saucer(i, colour):
    lights = []
    for k in range(8):
        import math
        a = k * math.pi / 4
        lights.append(shape("Light", [2.05 * math.cos(a), -0.05, 2.05 * math.sin(a)], "Sphere", [0.32, 0.32, 0.32],
                            "#fff36bff" if k % 2 == 0 else "#6bf2ffff", shadows=False))
    body = [shape("Hull", [0, 0, 0], "Sphere", [4.4, 0.8, 4.4], colour),
            shape("Rim", [0, -0.05, 0], "Torus", [4.5, 0.7, 4.5], "#c9d1d9ff"),
            shape("Dome", [0, 0.4, 0], "Sphere", [1.9, 1.5, 1.9], "#8fe3ffff"),
            shape("Pilot", [0, 0.55, 0], "Sphere", [0.6, 0.6, 0.6], "#7ee07aff"),
            shape("Base", [0, -0.38, 0], "Cylinder", [1.6, 0.12, 1.6], "#5c6770ff")] + named(lights)
    return {"name": "Saucer%d" % i, "position": [0, 0, 80 + 12 * i], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 2}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [4.2, 1.4, 4.2]}},
        {"type": "UFOCollisionChecker"}], "children": body}

CRATE = ["#d9822bff", "#c4691fff", "#e8a33dff"]

def crate(name, pos, size, color, label=None):
    o = {"name": name, "position": pos, "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 1}},
        {"type": "BoxCollider", "fields": {"size": size}},
        {"type": "ShapeRenderer", "fields": {"shape": "RoundedBox", "size": size, "color": color, "overrideColor": True}}]}
    return o

def tower(name, x, y, z, cols, rows, size, water):
    w, h = cols * size, rows * size
    kids = []
    for r in range(rows):
        for c in range(cols):
            kids.append(crate("Crate", [round(-w / 2 + size * (c + 0.5), 3), round(-h / 2 + size * (r + 0.5), 3), 0],
                              [size * 0.96] * 3, CRATE[(r + c) % 3]))
    kids = named(kids)
    post = h / 2 + (y - water)
    kids.append(shape("Pillar", [0, -h / 2 - (y - h / 2 - water) / 2, 0], "Cylinder", [0.9, max(0.1, (y - h / 2 - water) / 2), 0.9], "#8d99a6ff"))
    kids.append({"name": "Sign", "position": [0, h / 2 + 0.9, 0], "components": [
        {"type": "TextMesh3D", "fields": {"text": "HIT!", "fontSize": 96, "color": "#ffffffff", "characterSize": 0.7}}]})
    return {"name": name, "position": [x, y, z], "tag": "Breakable", "layer": "Breakable", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [w + 0.2, h + 0.2, size + 0.6]}},
        {"type": "BreakableTarget", "fields": {"force": 16}}], "children": kids}

def wall(name, z, colour):
    kids = []
    for r in range(4):
        for c in range(6):
            kids.append(crate("Panel", [-7.5 + 3 * c, -3.75 + 2.5 * r, 0], [2.9, 2.4, 0.6], colour[(r + c) % 2]))
    return {"name": name, "position": [0, 0, z], "tag": "Breakable", "layer": "Breakable", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [18.4, 10.4, 1.2]}},
        {"type": "BreakableTarget", "fields": {"force": 20}}], "children": named(kids)}

def level7():
    n = 7; rnd = random.Random(n)
    water = -9.0
    lv = base(n, "#7cc8f2ff", [45, -25, 0], [[0, 0, 0], [0, 0, 20], [0, 0, 40], [0, 0, 60], [0, 0, 64]],
              [trigger("Gate stop", 0.93, "Lv7/Stage1/GateScript")], ["Stage0", "Stage1"])
    world = road(-6, 73, "#5d636dff", "#e8493fff", "#f4f4f4ff", "#7cc46aff", rnd)
    # The cliff the road ends on, the bay the saucers fly over, and its far shore.
    world += [shape("Cliff", [0, (water - 0.2) / 2, 70], "Box", [80, -water - 0.2, 6], "#8a6a4aff"),
              shape("Bay", [0, water, 330], "Box", [220, 0.2, 520], "#2f8fd8ff", shadows=False),
              shape("FarShore", [0, water + 3, 640], "Box", [220, 6, 60], "#6fae5cff")]
    for k in range(14):
        z = 110 + k * 36
        for side in (-1, 1):
            x = side * rnd.uniform(20, 40)
            world.append(shape("Buoy", [x, water + 0.6, z + rnd.uniform(-8, 8)], "Cylinder", [0.8, 0.6, 0.8], rnd.choice(["#ff6b6bff", "#ffd43bff"])))
    # The gate: the runner stops under it and the formation takes off beyond it.
    gate = [shape("PostL", [-5.2, 3, 64], "Box", [0.8, 6, 0.8], "#7048e8ff"),
            shape("PostR", [5.2, 3, 64], "Box", [0.8, 6, 0.8], "#7048e8ff"),
            shape("Beam", [0, 6.3, 64], "Box", [11.2, 1.2, 0.9], "#845ef7ff"),
            {"name": "Label", "position": [0, 6.3, 63.4], "components": [{"type": "TextMesh3D", "fields": {
                "text": "BONUS X1 X2 X3", "fontSize": 96, "color": "#ffffffff", "characterSize": 0.6}}]}]
    lv["children"] += [{"name": "World", "children": named(world)}, {"name": "Gate", "children": gate},
                       {"name": "Collectibles", "children": [coins("Coins1", 0, 8), coins("Coins2", -2.5, 30),
                                                             coins("Coins3", 0, 50), coins("Gem1", 2.5, 44, "Collectibles/Gem")]}]
    s0 = stage(n, "Stage0", 1, [obstacle("Obstacle1", 2.5, 22), obstacle("Obstacle2", -2.5, 38)], [st("ST1", 58)])
    saucers = [saucer(i, c) for i, c in enumerate(["#adb5bdff", "#ced4daff", "#dee2e6ff"])]
    game = {"name": "UFOGame", "components": [
        {"type": "X1X2GameController", "fields": {"run": True, "_UFOSHolder": {"ref": "Lv7/Stage1/Objects/UFOGame/Saucers"},
                                                  "_stillCamHolder": {"ref": "Lv7/Stage1/Objects/StillCam"}}},
        {"type": "TouchAxes"}], "children": [{"name": "Saucers", "children": saucers}]}
    cam = {"name": "StillCam", "position": [0, 7, 64], "components": [
        {"type": "SmoothUFOFollower", "fields": {"target": {"ref": "Lv7/Stage1/Objects/UFOGame/Saucers/Saucer2"}}}],
        "children": [{"name": "UFOCam", "rotation": [9, 0, 0], "components": [
            {"type": "VirtualCamera", "fields": {"priority": 10, "fieldOfView": 60}}]}]}
    targets = [tower("TargetA", -5, 0, 170, 2, 3, 1.6, water), tower("TargetB", 5, 1.5, 250, 2, 3, 1.6, water),
               tower("TargetC", 0, -2.5, 330, 2, 2, 1.8, water),
               wall("FinalWall1", 430, ["#e03131ff", "#f8f9faff"]), wall("FinalWall2", 460, ["#1971c2ff", "#f8f9faff"]),
               wall("FinalWall3", 490, ["#2f9e44ff", "#f8f9faff"])]
    gate_stop = script("GateScript", {"stopPlayer": True, "changeSplineSpeed": True, "splineSpeed": 0})
    # The course stands from the level start, so showing the section builds only the saucers.
    s1 = stage(n, "Stage1", 2, [game, cam], [gate_stop])
    lv["children"] += [{"name": "Course", "children": targets}, s0, s1]
    return lv

LEVELS = {7: level7}

if __name__ == '__main__':
    for n in [int(a) for a in sys.argv[1:]] or sorted(LEVELS):
        p = 'content/templates/Levels/Lv%d.json' % n
        open(p, 'w').write(json.dumps({"root": LEVELS[n]()}, indent=1) + '\n')
