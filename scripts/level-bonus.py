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

LV1_FINISH_Z = 88.0

def base(n, sky, sun, path_points, triggers, stages, finish_z=LV1_FINISH_Z):
    """Level 1's camera set-up, lights and rig renamed for level n, with its own path and stages; the
    level-end cameras move with the finish line to `finish_z`."""
    src = json.load(open('content/templates/Levels/Lv1.json'))['root']
    text = json.dumps([c for c in src['children'] if c['name'] in ('Main Camera', 'Sun', 'Cameras', 'CameraRig', 'CameraEffects')])
    kids = json.loads(text.replace('"Lv1/', '"Lv%d/' % n))
    for c in kids:
        if c['name'] == 'Main Camera': c['components'][0]['fields']['backgroundColor'] = sky
        if c['name'] == 'Sun': c['rotation'] = sun
        if c['name'] == 'Cameras':
            for cam in c['children']:
                if cam['name'] in ('EndCam', 'SuccessCam', 'X1X2Cam', 'FinalSpot'):
                    cam['position'][2] = round(cam['position'][2] + finish_z - LV1_FINISH_Z, 3)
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
            shape("Base", [0, -0.38, 0], "Cylinder", [1.6, 0.12, 1.6], "#5c6770ff"),
            {"name": "Antenna", "position": [0, 1.2, 0], "components": [{"type": "PropellerRotationSc"}], "children": [
                shape("Vane", [0, 0, 0], "Box", [0.9, 0.06, 0.12], "#ff922bff", shadows=False),
                shape("Tip", [0, 0.05, 0], "Sphere", [0.18, 0.18, 0.18], "#ff6b6bff", shadows=False)]}] + named(lights)
    return {"name": "Saucer%d" % i, "position": [0, 0, 80 + 12 * i], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 2}},
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [4.2, 1.4, 4.2]}},
        {"type": "UFOCollisionChecker"}], "children": body}

CRATE = ["#d9822bff", "#c4691fff", "#e8a33dff"]

def crate(name, pos, size, color, label=None):
    o = {"name": name, "position": pos, "components": [
        # No collider: the pieces fly apart and drop into the bay, and the strike trigger around them
        # has no contacts to keep while they wait.
        {"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 1}},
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
    for r in range(2):
        for c in range(3):
            kids.append(crate("Panel", [-6 + 6 * c, -2.5 + 5 * r, 0], [5.9, 4.9, 0.6], colour[(r + c) % 2]))
    return {"name": name, "position": [0, 0, z], "tag": "Breakable", "layer": "Breakable", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [18.4, 10.4, 1.2]}},
        {"type": "BreakableTarget", "fields": {"force": 20}}], "children": named(kids)}

def level7():
    n = 7; rnd = random.Random(n)
    water = -9.0
    lv = base(n, "#7cc8f2ff", [45, -25, 0], [[0, 0, 0], [0, 0, 20], [0, 0, 40], [0, 0, 60], [0, 0, 64]],
              [trigger("Gate stop", 0.93, "Lv7/Stage1/GateScript"),
               {"name": "Fog clears", "percent": 0.9, "direction": "Forward",
                "onCross": [{"target": "Lv7/Stage1/FogClear", "component": "FogFollowScript", "op": "Call"}]}], ["Stage0", "Stage1"])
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
                "text": "BONUS X1 X2 X3", "fontSize": 96, "color": "#ffffffff", "characterSize": 0.6}}]},
            {"name": "Star", "position": [0, 7.6, 64], "components": [{"type": "RotateAround"}], "children": [
                shape("Ring", [0, 0, 0], "Torus", [1.3, 1.2, 1.3], "#ffd43bff", [90, 0, 0]),
                shape("Core", [0, 0, 0], "Sphere", [0.55, 0.55, 0.55], "#fab005ff")]}]
    lv["children"] += [{"name": "World", "children": named(world)}, {"name": "Gate", "children": gate},
                       {"name": "Collectibles", "children": [coins("Coins1", 0, 8), coins("Coins2", -2.5, 30),
                                                             coins("Coins3", 0, 50), coins("Gem1", 2.5, 44, "Collectibles/Gem")]}]
    s0 = stage(n, "Stage0", 1, [obstacle("Obstacle1", 2.5, 22), obstacle("Obstacle2", -2.5, 38)], [st("ST1", 58)])
    saucers = [saucer(i, c) for i, c in enumerate(["#adb5bdff", "#ced4daff", "#dee2e6ff"])]
    game = {"name": "UFOGame", "components": [
        {"type": "X1X2GameController", "fields": {"run": True, "_UFOSHolder": {"ref": "Lv7/Stage1/Objects/UFOGame/Saucers"},
                                                  "_stillCamHolder": {"ref": "Lv7/Stage1/Objects/StillCam"}}},
        {"type": "TouchAxes"}], "children": [{"name": "Saucers", "children": saucers}]}
    beam = {"name": "Beam", "components": [{"type": "FollowTransform", "fields": {
        "positionObj": {"ref": "Lv7/Stage1/Objects/UFOGame/Saucers/Saucer2"}}}], "children": [
        shape("Cone", [0, -2.2, 0], "Cone", [2.2, 1.6, 2.2], "#c5f6faff", shadows=False)]}
    glow = {"name": "Glow", "components": [{"type": "FollowAnObject", "fields": {
        "followObject": {"ref": "Lv7/Stage1/Objects/UFOGame/Saucers/Saucer0"}}}], "children": [
        shape("Ripple", [0, water + 0.15, 0], "Cylinder", [5, 0.02, 5], "#99e9f2ff", shadows=False)]}
    fog = {"name": "FogClear", "components": [{"type": "FogFollowScript", "fields": {"current": 0, "target": 1}}]}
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
    s1 = stage(n, "Stage1", 2, [game, cam, beam, glow], [gate_stop, fog])
    lv["children"] += [{"name": "Course", "children": targets}, s0, s1]
    return lv

LEVELS = {7: level7}

# ---------------------------------------------------------------------------------------------
# Level 8: four ziplines down from platforms, on the left, middle and right lines, then the finish.

import math
HANG = 2.6   # the character's feet under the grip
LINE_X = {"Left": -3.5, "Middle": 0.0, "Right": 3.5}

def zip_geometry(U, A):
    """The pipe and crane poses the layout computes: midpoint, pitch, z scale, crane start."""
    d = math.dist(U, A)
    sf = (d / 60) * ((d + 1) / d)
    dirv = [(a - u) / d for u, a in zip(U, A)]
    angle = math.degrees(math.acos(max(-1, min(1, dirv[2]))))
    mid = [(u + a) / 2 for u, a in zip(U, A)]
    start = 2 / (d / 60) - 30
    return d, sf, angle, mid, start

def zipline(n, name, line, U, A, speed, finish=False):
    """A pipe laid between U and A with its crane, the two posts, and the section component's object."""
    d, sf, angle, mid, start = zip_geometry(U, A)
    base_path = "Lv%d/%s" % (n, name)
    crane = {"name": "Crane", "position": [0, 0, round(start, 4)], "scale": [1, 1, round(1 / sf, 6)], "children": [
        shape("Trolley", [0, 0.25, 0], "RoundedBox", [0.55, 0.45, 1.0], "#f59f00ff"),
        shape("WheelF", [0, 0.05, 0.3], "Cylinder", [0.34, 0.08, 0.34], "#343a40ff", [0, 0, 90]),
        shape("WheelB", [0, 0.05, -0.3], "Cylinder", [0.34, 0.08, 0.34], "#343a40ff", [0, 0, 90]),
        shape("Hanger", [0, -0.55, 0], "Cylinder", [0.08, 0.55, 0.08], "#495057ff"),
        {"name": "Closed", "children": [shape("Bar", [0, -1.15, 0], "Capsule", [0.16, 0.5, 0.16], "#e03131ff", [0, 0, 90])]},
        {"name": "Open", "active": False, "children": [
            shape("HookL", [-0.35, -1.1, 0], "Capsule", [0.12, 0.25, 0.12], "#e03131ff", [0, 0, 30]),
            shape("HookR", [0.35, -1.1, 0], "Capsule", [0.12, 0.25, 0.12], "#e03131ff", [0, 0, -30])]},
        {"name": "Sparks", "position": [0, 0.1, 0], "active": False, "components": [{"type": "ParticleEffect", "fields": {
            "playOnAwake": True, "loop": True, "duration": 1, "emissionRate": 60, "burstCount": 0, "startColor": "#ffd43bff",
            "startSize": 0.09, "startSpeed": 3.5, "startLifetime": 0.35, "coneAngle": 80, "gravityModifier": 1.0, "maxParticles": 60}}]}]}
    pipe = {"name": "Pipe", "position": [round(v, 4) for v in mid], "rotation": [round(angle, 4), 0, 0],
            "scale": [1, 1, round(sf, 6)], "children": [
                shape("Cable", [0, 0, 0], "Cylinder", [0.16, 30, 0.16], "#adb5bdff", [90, 0, 0], shadows=False), crane]}
    def post(nm, at, top_colour):
        h = at[1] + 0.6
        # The mast stands beside the line, clear of the camera, its arm reaching over to the cable.
        return {"name": nm, "position": [at[0] + 2.6, 0, at[2]], "children": [
            shape("Mast", [0, h / 2, 0], "Box", [0.5, h, 0.5], "#495057ff"),
            shape("Arm", [-1.3, h - 0.3, 0], "Box", [2.8, 0.12, 0.12], "#495057ff"),
            shape("Cap", [0, h + 0.2, 0], "Sphere", [0.7, 0.7, 0.7], top_colour)]}
    posts = [post("Ust", U, "#40c057ff"), post("Alt", A, "#fa5252ff"),
             {"name": "UstL", "position": [round(v, 4) for v in U]}, {"name": "AltL", "position": [round(v, 4) for v in A]}]
    refs = lambda rel: {"ref": "%s/%s" % (base_path, rel)}
    fields = {"pipeZipline": refs("Pipe"), "craneMain": refs("Pipe/Crane"), "craneOpen": refs("Pipe/Crane/Open"),
              "craneClosed": refs("Pipe/Crane/Closed"), "craneParticleFXHolder": refs("Pipe/Crane/Sparks"), "isSliding": True}
    if finish:
        fields.update({"craneMoveSpeedFinish": speed, "zipMiddleUst": refs("Ust"), "zipMiddleAlt": refs("Alt"),
                       "zipMiddleUstL": refs("UstL"), "zipMiddleAltL": refs("AltL")})
        comp = {"type": "SliderManagerFinish", "fields": fields}
    else:
        low = line.lower() if line != "Middle" else "middle"
        key = {"Left": "Left", "Middle": "Middle", "Right": "Right"}[line]
        fields.update({"craneMoveSpeed": speed, "sliderLMR": line, "zip%sUst" % key: refs("Ust"), "zip%sAlt" % key: refs("Alt"),
                       "zip%sUstL" % key: refs("UstL"), "zip%sAltL" % key: refs("AltL")})
        comp = {"type": "SliderManager", "fields": fields}
    return {"name": name, "children": [pipe] + posts}, comp

def level8():
    n = 8; rnd = random.Random(n)
    H, D, SPEED = 7.0, 36.0, 12.0
    sections = [("Left", False), ("Middle", False), ("Right", False), ("Middle", True)]
    points, triggers, world, stages, zips = [[0, 0, 0]], [], [], [], []
    z = 0.0
    objs0 = []
    for k, (line, finish) in enumerate(sections):
        x = LINE_X[line]
        z_ramp = z + 22
        points += [[x, 0, z_ramp - 8], [x, 0, z_ramp]]
        if k < 3: objs0.append(obstacle("Obstacle%d" % k, x + 2.8, z_ramp - 6))
        zU = z_ramp + 18 + 2.5
        U = [x, H + 3.8, zU]
        drop = U[1] - 3.0
        A = [x, 3.0, zU + math.sqrt(D * D - drop * drop)]
        d, sf, angle, mid, start = zip_geometry(U, A)
        along = [(a - u) / d for u, a in zip(U, A)]
        grip = [u + v * (30 + start) * sf for u, v in zip(U, along)]
        end = [u + v * (30 + (34 if line == "Right" or finish else 30)) * sf for u, v in zip(U, along)]
        points += [[x, H, z_ramp + 14], [x, H, grip[2] - 1.0], [x, H, grip[2]], [x, 0, end[2] + 6], [x, 0, end[2] + 12]]
        name = "Zip%d" % k
        zobj, comp = zipline(n, name, line, U, A, SPEED, finish)
        zips.append(zobj)
        deck_len = grip[2] + 1 - z_ramp - 14
        world += [shape("Ramp", [x, H / 2 - 0.1, z_ramp + 7], "Box", [4, 0.3, math.hypot(14, H)], "#74c0fcff", [-math.degrees(math.atan2(H, 14)), 0, 0]),
                  shape("Deck", [x, H - 0.15, z_ramp + 14 + deck_len / 2], "Box", [4.4, 0.3, deck_len], "#4dabf7ff"),
                  shape("LegL", [x - 1.9, (H - 0.3) / 2, z_ramp + 14 + deck_len - 0.4], "Box", [0.35, H - 0.3, 0.35], "#1864abff"),
                  shape("LegR", [x + 1.9, (H - 0.3) / 2, z_ramp + 14 + deck_len - 0.4], "Box", [0.35, H - 0.3, 0.35], "#1864abff"),
                  shape("Landing", [x, 0.05, end[2] + 3], "Box", [4.4, 0.1, 6], "#ffd43bff", shadows=False)]
        stages.append((k, line, finish, comp, grip, end))
        z = end[2] + 12
    points.append([0, 0, z + 14])
    total = 0.0
    # Percent of the path at a point: by the chord length of the points (close enough for the triggers,
    # which sit on straight stretches).
    lengths = [0.0]
    for a, b in zip(points, points[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    def percent_at(p):
        best = min(range(len(points)), key=lambda i: math.dist(points[i], p))
        return lengths[best] / lengths[-1]
    stage_names = ["Stage0"] + ["Stage%d" % (k + 1) for k in range(len(sections))]
    lv = base(n, "#9ad0f5ff", [50, -35, 0], points, [], stage_names, z + 12)
    world = road(-6, z + 20, "#5d636dff", "#1c7ed6ff", "#f4f4f4ff", "#8fcf6aff", rnd) + world
    s = [stage(n, "Stage0", 1, objs0, [st("ST1", 0)])]
    s[0]["children"][-1]["position"] = [0, 0, 0]
    trig = []
    for k, line, finish, comp, grip, end in stages:
        nm = "Stage%d" % (k + 1)
        flag_s, flag_e, ref = ("startSlidingFinish", "endSlidingFinish", "sliderManagerFinish") if finish else ("startSliding", "endSliding", "sliderManager")
        mgr = {"name": "Slider", "components": [comp]}
        start_script = script("SlideStart", {flag_s: True, ref: {"ref": "Lv8/%s/Objects/Slider" % nm}})
        end_script = script("SlideEnd", {flag_e: True, ref: {"ref": "Lv8/%s/Objects/Slider" % nm}})
        extra = [start_script, end_script]
        if k + 1 < len(stages):
            nxt = stages[k + 1][4]
            extra.append(st("ST%d" % (k + 2), nxt[2] - 1.5))
            extra[-1]["position"] = [LINE_X[stages[k + 1][1]], stages[k + 1][4][1] - HANG + 1.5, nxt[2] - 1.5]
        if finish:
            extra.append(script("EndScript", {"endStage": True}))
        s.append(stage(n, nm, 2 if finish else 1, [mgr], extra))
        trig.append(trigger("%s start" % nm, percent_at([LINE_X[line], 7.0, grip[2]]), "Lv8/%s/SlideStart" % nm))
        trig.append(trigger("%s end" % nm, percent_at([LINE_X[line], 0, end[2] + 6]), "Lv8/%s/SlideEnd" % nm))
        if finish:
            trig.append(trigger("Finish", percent_at([0, 0, z + 14]) - 0.02, "Lv8/%s/EndScript" % nm))
    # The first section's stage starts at the first platform.
    s[0]["children"][-1]["position"] = [LINE_X["Left"], stages[0][4][1] - HANG + 1.5, stages[0][4][2] - 1.5]
    lv["children"][-1]["components"][0]["fields"]["triggers"] = trig
    crane = lambda k: {"ref": "Lv8/Zip%d/Pipe/Crane" % k}
    extras = [
        {"name": "Drone", "position": [0, 14, 40], "components": [{"type": "VehicleCamFollow", "fields": {
            "_player": crane(0), "_distanceToTarget": 6, "_heightOffset": 3, "_damp": 2}}], "children": [
            shape("Body", [0, 0, 0], "RoundedBox", [0.8, 0.3, 0.8], "#343a40ff"),
            {"name": "Rotor", "position": [0, 0.25, 0], "components": [{"type": "PropellerRotationSc"}], "children": [
                shape("Blade", [0, 0, 0], "Box", [1.6, 0.03, 0.12], "#adb5bdff", shadows=False)]},
            shape("Eye", [0, -0.05, 0.42], "Sphere", [0.2, 0.2, 0.2], "#ff6b6bff", shadows=False)]},
        {"name": "Bird", "position": [4, 12, 90], "components": [{"type": "CameraMovement", "fields": {
            "target": crane(1), "offset": [3, 4, -2]}}], "children": [
            shape("Body", [0, 0, 0], "Sphere", [0.5, 0.4, 0.8], "#f8f9faff"),
            shape("WingL", [-0.5, 0.05, 0], "Box", [0.8, 0.05, 0.35], "#dee2e6ff", [0, 0, 15]),
            shape("WingR", [0.5, 0.05, 0], "Box", [0.8, 0.05, 0.35], "#dee2e6ff", [0, 0, -15]),
            shape("Beak", [0, 0, 0.45], "Cone", [0.12, 0.1, 0.12], "#fab005ff", [90, 0, 0])]},
        {"name": "Watcher", "position": [-9, 2.5, stages[2][4][2] + 12], "components": [{"type": "LookAtObject", "fields": {
            "lookAtObj": crane(2), "damp": 3}}], "children": [
            shape("Board", [0, 0, 0], "Box", [2.4, 1.4, 0.15], "#ffd43bff"),
            {"name": "Text", "position": [0, 0, 0.1], "components": [{"type": "TextMesh3D", "fields": {
                "text": "WOW!", "fontSize": 96, "color": "#212529ff", "characterSize": 0.5}}]}]},
        {"name": "Balloon", "position": [14, 32.05, stages[3][4][2]], "components": [{"type": "CameraMovement", "fields": {
            "target": crane(3), "offset": [14, 26, 12]}}], "children": [
            shape("Envelope", [0, 0, 0], "Sphere", [6, 7, 6], "#f06595ff"),
            shape("Stripe", [0, 0, 0], "Cylinder", [6.1, 0.6, 6.1], "#ffd43bff"),
            shape("Basket", [0, -4.6, 0], "Box", [1.2, 1, 1.2], "#8a5a3cff")]},
        {"name": "BalloonShadow", "position": [14, 0.05, stages[3][4][2]], "components": [{"type": "FollowObject", "fields": {
            "following": {"ref": "Lv8/Balloon"}, "interested": 0.2}}], "children": [
            shape("Disc", [0, 0, 0], "Cylinder", [5, 0.01, 5], "#2b8a3e88", shadows=False)]}]
    lv["children"] += extras
    lv["children"] += [{"name": "World", "children": named(world)}] + zips + [
        {"name": "Collectibles", "children": [coins("Coins1", 0, 6), coins("Coins2", 0, 100, "Collectibles/Gem")]}] + s
    return lv

LEVELS[8] = level8

# ---------------------------------------------------------------------------------------------
# Level 9: the money-roll chain grows on green pickups and loses rolls at the red cutters.

def roll_gate(name, x, z, change):
    """A pickup (a stack of rolls with its count) or a cutter (a red saw bar) across one lane."""
    pickup = change > 0
    label = ("+%d" if pickup else "%d") % change
    kids = [{"name": "Label", "position": [0, 2.3, 0], "components": [{"type": "TextMesh3D", "fields": {
        "text": label, "fontSize": 96, "color": "#ffffffff" if pickup else "#ff6b6bff", "characterSize": 0.9}}]}]
    if pickup:
        for i in range(3):
            kids.append(shape("Roll", [(-0.5 + 0.5 * i), 0.35 + 0.0, 0], "Cylinder", [0.5, 0.35, 0.5], "#4caf50ff", [0, 0, 90]))
        kids.append(shape("Top", [0, 0.85, 0], "Cylinder", [0.5, 0.35, 0.5], "#69db7cff", [0, 0, 90]))
        kids.append(shape("Glow", [0, 0.02, 0], "Cylinder", [2.4, 0.02, 2.4], "#b2f2bbff", shadows=False))
    else:
        kids += [shape("Bar", [0, 1.0, 0], "Box", [3.2, 0.35, 0.35], "#e03131ff"),
                 shape("PostL", [-1.7, 0.6, 0], "Box", [0.25, 1.2, 0.25], "#495057ff"),
                 shape("PostR", [1.7, 0.6, 0], "Box", [0.25, 1.2, 0.25], "#495057ff")]
        for i in range(4):
            kids.append(shape("Tooth", [-1.2 + 0.8 * i, 0.75, 0], "Cone", [0.25, 0.12, 0.25], "#f8f9faff", [180, 0, 0]))
    return {"name": name, "position": [x, 0, z], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [3.2, 3, 0.8], "center": [0, 1.2, 0]}},
        {"type": "DollarRollGate", "fields": {"change": change, "hideOnUse": pickup}}], "children": named(kids)}

def level9():
    n = 9; rnd = random.Random(n)
    length = 150
    lv = base(n, "#a5d8ffff", [55, 25, 0], [[0, 0, 0], [0, 0, 40], [0, 0, 80], [0, 0, 120], [0, 0, length]],
              [trigger("Finish", 0.95, "Lv9/Stage0/EndScript")], ["Stage0"], length * 0.95)
    world = road(-6, length + 15, "#5c5f66ff", "#2f9e44ff", "#f4f4f4ff", "#94d82dff", rnd)
    world.append(shape("FinishLine", [0, 0.03, length * 0.95], "Box", [12, 0.06, 1.2], "#ffffffff", shadows=False))
    chain = {"name": "MoneyChain", "components": [{"type": "SnakeFollow", "fields": {
        "beginSize": 3, "dollarHolder": {"ref": "Lv9/MoneyChain/Holder"}}}], "children": [{"name": "Holder"}]}
    objs = [roll_gate("Pickup1", 0, 14, 2), roll_gate("Cutter1", -2.5, 30, -1), roll_gate("Pickup2", 2.5, 30, 1),
            roll_gate("Pickup3", -2.5, 46, 3), obstacle("Block1", 2.5, 56), roll_gate("Cutter2", 0, 68, -2),
            roll_gate("Pickup4", 2.5, 82, 2), obstacle("Block2", -2.5, 94), roll_gate("Pickup5", 0, 106, 2),
            roll_gate("Cutter3", 2.5, 120, -1)]
    gem = {"name": "CornerGem", "components": [{"type": "ToCornerOfScreen", "fields": {"collectibleType": "Gem"}}],
           "children": [{"name": "Spin", "components": [{"type": "RotateAround"}], "children": [
               shape("Stone", [0, 0, 0], "Cone", [0.9, 0.45, 0.9], "#3bc9dbff", [180, 0, 0]),
               shape("Crown", [0, 0.55, 0], "Cylinder", [0.9, 0.1, 0.9], "#66d9e8ff")]}]}
    bins = [{"name": "Bin", "position": [side * 7.4, 0, z], "components": [{"type": "TrashMoveZeroSc"}], "children": [
        shape("Can", [0, 0.55, 0], "Cylinder", [0.7, 0.55, 0.7], "#495057ff"),
        shape("Lid", [0, 1.15, 0], "Cylinder", [0.78, 0.06, 0.78], "#2f9e44ff")]} for side, z in ((-1, 24), (1, 62), (-1, 100), (1, 132))]
    world += named(bins)
    # The gem shows in the corner of the view as the level is won.
    s0 = stage(n, "Stage0", 1, objs, [script("EndScript", {"endStage": True, "activateObjects": [{"ref": "Lv9/CornerGem"}]})])
    lv["children"] += [{"name": "World", "children": named(world)}, chain, gem,
                       {"name": "Collectibles", "children": [coins("Coins1", 0, 22), coins("Coins2", 0, 76)]}, s0]
    return lv

LEVELS[9] = level9

if __name__ == '__main__':
    for n in [int(a) for a in sys.argv[1:]] or sorted(LEVELS):
        p = 'content/templates/Levels/Lv%d.json' % n
        open(p, 'w').write(json.dumps({"root": LEVELS[n]()}, indent=1) + '\n')
