# Writes the scene levels (13 make-up conveyor, 14 nail and jewellery, 15 duel, 16 stacking) into
# content/templates/Levels/; run from the repository root, then check each level's replays still win
# and lose and refresh them (zefa rehash-replay content/replays/Lv1[3-6]-*.replay).
import json, sys

def shape(name, pos, kind, size, color, rot=None, active=True, extra=None, children=None, comps=None):
    o = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot: o["rotation"] = rot
    if not active: o["active"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": {"shape": kind, "size": [round(v, 3) for v in size],
                                                           "color": color, "overrideColor": True}}]
    if extra: o["components"][0]["fields"].update(extra)
    if comps: o["components"] += comps
    if children: o["children"] = children
    return o

def node(name, pos=(0, 0, 0), rot=None, children=None, comps=None, active=True, **kw):
    o = {"name": name, "position": list(pos)}
    if rot: o["rotation"] = rot
    if not active: o["active"] = False
    if comps: o["components"] = comps
    if children: o["children"] = children
    o.update(kw)
    return o

def text3d(name, pos, text, size=0.5, color="#ffffffff", rot=None, active=True):
    return node(name, pos, rot, comps=[{"type": "TextMesh3D", "fields": {"text": text, "fontSize": 64,
                "characterSize": size, "color": color}}], active=active)

def vcam(name, pos, rot, active=False, children=None, comps=None):
    c = [{"type": "VirtualCamera", "fields": {"priority": 10, "fieldOfView": 60}}] + (comps or [])
    return node(name, pos, rot, comps=c, active=active, children=children)

SHAKE = {"type": "CamShake", "fields": {
    "camShakeX": {"keys": [{"time": 0, "value": 0}, {"time": 0.1, "value": 0.3}, {"time": 0.25, "value": -0.25},
                           {"time": 0.4, "value": 0.12}, {"time": 0.5, "value": 0}]},
    "camShakeY": {"keys": [{"time": 0, "value": 0}, {"time": 0.12, "value": 0.25}, {"time": 0.3, "value": -0.2},
                           {"time": 0.5, "value": 0}]},
    "camShakeZ": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0}]}, "randomize": True}}

def level(n, stages, children, cams, manager=None, sky=None, sun=(50, -30, 0)):
    """The skeleton every scene level shares: cameras, light, rig, effects, the level description."""
    lv = "Lv%d" % n
    fields = {"hasPlayer": False, "levelStages": [{"ref": "%s/%s" % (lv, s)} for s in stages],
              "material": {"asset": "Materials/LevelBlink"}, "someCustomBlend": {"style": "EaseInOut", "time": 0.8},
              "gameCam": {"ref": lv + "/Cameras/EndCam/SceneCam"},
              "gameCam2X": {"ref": lv + "/Cameras/X2Cam"}, "onSuccessCam": {"ref": lv + "/Cameras/SuccessCam"},
              "onFailCam": {"ref": lv + "/Cameras/FailCam"}, "x1x2Cam": {"ref": lv + "/Cameras/X2Cam"},
              "myBrain": {"ref": lv + "/Main Camera"},
              "finalCameraPositionHolder": {"ref": lv + "/Cameras/FinalSpot"},
              "normalCameraPositionKeeper": {"ref": lv + "/Cameras/NormalSpot"}, "dontIncreaseLevelId": False}
    if manager: fields.update(manager)
    camPos, camRot = cams["scene"]
    kids = [
        node("Main Camera", camPos, camRot, tag="MainCamera",
             comps=[{"type": "Camera", "fields": {"fieldOfView": 60}},
                    {"type": "CameraBrain", "fields": {"defaultBlend": {"style": "EaseInOut", "time": 0.8}}}]),
        node("Sun", (0, 0, 0), list(sun), comps=[{"type": "Light", "fields": {"type": "Directional", "intensity": 1.4}}]),
        node("Cameras", children=[
            node("EndCam", camPos, camRot, comps=[{"type": "CameraSmoothFollowZefa"}],
                 children=[vcam("SceneCam", (0, 0, 0), [0, 0, 0], active=True, comps=[SHAKE])]),
            vcam("SuccessCam", *cams["success"]), vcam("FailCam", *cams["fail"]), vcam("X2Cam", camPos, camRot),
            node("FinalSpot", cams["final"][0], cams["final"][1]), node("NormalSpot", camPos, camRot)]),
        node("CameraEffects", comps=[{"type": "CamSlowMotionDelay"},
                                     {"type": "CameraFOVLerp", "enabled": False,
                                      "fields": {"FovStart": 60, "FovEnd": 60, "TransitionTime": 1}}]),
    ]
    return {"root": {"name": lv, "components": [{"type": "LevelManagerSimple", "fields": fields}],
                     "children": kids + children}}

def humanoid(name, pos, yaw, skin, shirt, pants, hair, scale=1.0, extra=None):
    """A stand-in person of simple shapes, facing +z before its yaw."""
    s = scale
    parts = [
        shape("Legs", [0, 0.45 * s, 0], "Capsule", [0.42 * s, 0.45 * s, 0.3 * s], pants),
        shape("Torso", [0, 1.15 * s, 0], "RoundedBox", [0.62 * s, 0.7 * s, 0.36 * s], shirt),
        shape("Head", [0, 1.72 * s, 0], "Sphere", [0.36 * s, 0.4 * s, 0.36 * s], skin),
        shape("Hair", [0, 1.84 * s, -0.03 * s], "Sphere", [0.4 * s, 0.3 * s, 0.4 * s], hair),
        shape("ArmL", [-0.42 * s, 1.12 * s, 0], "Capsule", [0.16 * s, 0.34 * s, 0.16 * s], shirt),
        shape("ArmR", [0.42 * s, 1.12 * s, 0], "Capsule", [0.16 * s, 0.34 * s, 0.16 * s], shirt),
        shape("EyeL", [-0.08 * s, 1.75 * s, 0.17 * s], "Sphere", [0.05 * s, 0.06 * s, 0.03 * s], "#222222ff"),
        shape("EyeR", [0.08 * s, 1.75 * s, 0.17 * s], "Sphere", [0.05 * s, 0.06 * s, 0.03 * s], "#222222ff"),
    ]
    return node(name, pos, [0, yaw, 0], children=parts + (extra or []))

def signs(prefix, pos, color):
    """Rock, paper and scissors looks, hidden until a round shows one."""
    x, y, z = pos
    return [
        shape(prefix + "Rock", [x, y, z], "Sphere", [0.42, 0.38, 0.38], color, active=False),
        shape(prefix + "Paper", [x, y, z], "RoundedBox", [0.5, 0.62, 0.08], color, active=False),
        node(prefix + "Scissors", [x, y, z], active=False, children=[
            shape("BladeA", [-0.1, 0.05, 0], "RoundedBox", [0.09, 0.6, 0.08], color, rot=[0, 0, 18]),
            shape("BladeB", [0.1, 0.05, 0], "RoundedBox", [0.09, 0.6, 0.08], color, rot=[0, 0, -18]),
            shape("Knuckle", [0, -0.25, 0], "Sphere", [0.3, 0.24, 0.24], color)]),
    ]

def duel():
    lv = "Lv15/Stage0/Arena"
    floor = [shape("Ring", [0, -0.1, 2], "Cylinder", [7, 0.1, 7], "#5b3a8cff"),
             shape("RingEdge", [0, -0.12, 2], "Cylinder", [7.6, 0.08, 7.6], "#f5c542ff"),
             shape("Backdrop", [0, 3, 12], "Box", [30, 8, 0.4], "#2b1d4aff"),
             shape("Floor", [0, -0.3, 4], "Box", [40, 0.2, 40], "#3a2a5cff")]
    lights = []
    player = {"name": "ZefaFighter", "template": "Characters/Runner", "position": [0, 0, 0]}
    opponent = {"name": "OpponentFighter", "template": "Characters/DuelOpponent", "position": [0, 0, 4],
                "rotation": [0, 180, 0]}
    arena = node("Arena", children=floor + lights + [player, opponent] +
                 signs("Our", [0.75, 1.7, 0.9], "#ffd8a8ff") + signs("Their", [-0.7, 1.9, 3.2], "#ffc9c9ff") +
                 [text3d("RoundText", [0, 3.0, 4], "", 0.55, "#fff3b0ff")],
                 comps=[{"type": "DuelArena", "fields": {
                     "zefaPlayerFighter": {"ref": lv + "/ZefaFighter"},
                     "opponentFighter": {"ref": lv + "/OpponentFighter"},
                     "opponentAnimator": {"ref": lv + "/OpponentFighter"}, "revealTime": 2.0,
                     "zefaPlayerSigns": [{"ref": lv + "/Our" + k} for k in ("Rock", "Paper", "Scissors")],
                     "opponentSigns": [{"ref": lv + "/Their" + k} for k in ("Rock", "Paper", "Scissors")],
                     "roundText": {"ref": lv + "/RoundText"}, "opponentId": 1}}])
    fans = [humanoid("Fan%d" % i, [0, 0, 20], 180, "#e0ac69ff", c, "#343a40ff", "#2b1d14ff", scale=0.85)
            for i, c in enumerate(("#1c7ed6ff", "#f59f00ff"))]
    spots = [node("Spot%d" % i, [x, 0, 8.5], [0, 180, 0]) for i, x in enumerate((-4.5, -1.5, 3.0))]
    placement = node("Audience", children=fans + spots + [node("OpponentSpot", [0, 0, 4], [0, 180, 0])], comps=[
        {"type": "PlacementManager", "fields": {"audienceCount": 2,
            "places": [{"ref": "Lv15/Stage0/Arena/Audience/Spot%d" % i} for i in range(3)],
            "audiences": [{"ref": "Lv15/Stage0/Arena/Audience/Fan%d" % i} for i in range(2)],
            "opponent": {"ref": lv + "/OpponentFighter"}, "opponentPlace": {"ref": "Lv15/Stage0/Arena/Audience/OpponentSpot"}}}])
    torches = [node("Torch%d" % i, [x, 2.2, 6.5], children=[
        shape("Flame", [0, 0, 0], "Sphere", [0.25, 0.4, 0.25], "#ff922bff", extra={"castShadows": False}),
        shape("Stand", [0, -1.1, 0], "Cylinder", [0.12, 1.0, 0.12], "#495057ff")], comps=[
        {"type": "Light", "fields": {"type": "Point", "intensity": 1.6, "range": 7, "color": "#ffa94dff"}},
        {"type": "LightScript", "fields": {"flame": True}}]) for i, x in enumerate((-3.2, 3.2))]
    arena["children"] += [placement] + torches
    stage = node("Stage0", comps=[{"type": "StageSetupSimple", "fields": {"musicType": 1,
                 "stageObjects": {"ref": "Lv15/Stage0/Arena"}}}], children=[arena])
    cams = {"scene": ([1.2, 3.6, -5.5], [15.6, -8, 0]), "success": ([2.6, 2.4, 1.2], [12, -40, 0]),
            "fail": ([0, 2.4, 3.0], [16, 180, 0]), "final": ([1.5, 2.2, 1.5], [10, -135, 0])}
    return level(15, ["Stage0"], [stage], cams, manager={"countDownTimer": 10})

# The bones of the big woman's template (Characters/WomanBig), as paths below an instance of it.
WOMAN_HEAD = "Pelvis/Spine/Chest/Head"
WOMAN_HAND = "Pelvis/Spine/Chest/{0}UpperArm/{0}LowerArm/{0}Hand"

def big_woman(name, pos, yaw, scale):
    """The big woman: an instance of her character template, which carries her controller (reactions,
    lipstick) and a JewelleryHolder on each hand (rings, nails and bracelets finger by finger)."""
    return {"name": name, "template": "Characters/WomanBig", "position": [round(v, 3) for v in pos],
            "rotation": [0, yaw, 0], "scale": [scale] * 3}

def conveyor():
    lv = "Lv13"
    root = lv + "/Stage0/Scene"
    belt = [shape("Belt", [2, 0.6, 0], "RoundedBox", [16, 0.2, 1.6], "#343a40ff"),
            shape("BeltEdgeFront", [2, 0.72, 0.85], "Box", [16, 0.12, 0.1], "#ced4daff"),
            shape("BeltEdgeBack", [2, 0.72, -0.85], "Box", [16, 0.12, 0.1], "#ced4daff")] + [
            shape("Leg%d" % i, [x, 0.25, z], "Cylinder", [0.15, 0.25, 0.15], "#868e96ff")
            for i, (x, z) in enumerate(((-5, 0.6), (-5, -0.6), (9, 0.6), (9, -0.6), (2, 0.6), (2, -0.6)))]
    room = [shape("Floor", [0, -0.05, 0], "Box", [60, 0.1, 30], "#ffe3e3ff", extra={"castShadows": False}),
            shape("Wall", [-11, 4, 0], "Box", [0.3, 8, 30], "#fcc2d7ff"),
            shape("Mirror", [-10.8, 3.6, -3.5], "RoundedBox", [0.1, 2.6, 2.2], "#d0ebffff"),
            shape("Mirror2", [-10.8, 3.6, 3.5], "RoundedBox", [0.1, 2.6, 2.2], "#d0ebffff"),
            shape("Rug", [-7.4, 0.01, 0], "Cylinder", [4.5, 0.02, 4.5], "#f783acff", extra={"castShadows": False})]
    kinds = [("Oje", "Polish"), ("Obstacle", "Mud"), ("Bracelet", "Bangle"), ("Oje", "Polish"),
             ("Obstacle", "Mud"), ("Suprise", "Gift"), ("Oje", "Polish")]
    items = []
    for i, (tag, look) in enumerate(kinds):
        x = 10 + 3.2 * i
        layer = "Obstacle" if tag == "Obstacle" else "Collectible"
        if look == "Polish":
            kids = [shape("Bottle", [0, 0.28, 0], "Cylinder", [0.34, 0.24, 0.34], "#e64980ff"),
                    shape("Cap", [0, 0.62, 0], "Cylinder", [0.16, 0.12, 0.16], "#212529ff")]
        elif look == "Bangle":
            kids = [shape("Ring", [0, 0.3, 0], "Torus", [0.6, 0.16, 0.6], "#fab005ff", rot=[90, 0, 0]),
                    shape("Gem", [0, 0.62, 0], "Sphere", [0.16, 0.16, 0.16], "#4dabf7ff")]
        elif look == "Gift":
            kids = [shape("Box", [0, 0.3, 0], "RoundedBox", [0.55, 0.5, 0.55], "#be4bdbff"),
                    shape("Ribbon", [0, 0.3, 0], "Box", [0.58, 0.53, 0.12], "#ffd43bff"),
                    shape("Lipstick", [0, 0.7, 0], "Cylinder", [0.12, 0.18, 0.12], "#e8265cff")]
        else:
            kids = [shape("Blob", [0, 0.28, 0], "Sphere", [0.7, 0.5, 0.6], "#6b4226ff"),
                    shape("Fly", [0.2, 0.8, 0], "Sphere", [0.08, 0.08, 0.08], "#212529ff")]
        comps = [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.6, 0.8, 0.6], "center": [0, 0.4, 0]}},
                 {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                 {"type": "Liner", "fields": {"speed": 2.0}}]
        if i == len(kinds) - 1:
            comps.append({"type": "IsFinal", "fields": {"isFinal": True}})
        items.append(node("Item%d" % i, [x, 0.7, 0], children=kids, comps=comps, tag=tag, layer=layer))
    sorter = node("Sorter", [0, 0.7, 1.1], children=[
        shape("Post", [0, 0.5, 0], "Cylinder", [0.2, 0.5, 0.2], "#495057ff"),
        node("Arm", [0, 0.45, 0], [0, 90, 0], children=[shape("Paddle", [0.0, 0, -0.75], "RoundedBox", [0.3, 0.4, 1.3], "#ff922bff")])])
    gate = lambda name, x, kind, text=False: node(name, [x, 1.1, 0], comps=[
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.4, 1.2, 1.4]}},
        {"type": "TriggerManager", "fields": {"triggerType": kind,
            "modular3DText": {"ref": root + "/Warning"},
            "modular3DTextMaterials": [{"asset": "Materials/WarningCalm"}, {"asset": "Materials/WarningAlert"}]}}])
    woman = big_woman("Woman", [-7.4, 0, 0], 90, 1.9)
    lamp = node("Lamp", [-2.5, 3.4, -1.9], children=[
        shape("Bulb", [0, 0, 0], "Sphere", [0.3, 0.3, 0.3], "#fff3bfff", extra={"castShadows": False}),
        shape("Cord", [0, 1.5, 0], "Cylinder", [0.03, 1.4, 0.03], "#343a40ff")], comps=[
        {"type": "Light", "fields": {"type": "Point", "intensity": 1.2, "range": 6, "color": "#fff3bfff"}},
        {"type": "LightScript", "fields": {"blink": True}}])
    scene = node("Scene", children=room + belt + items + [sorter, woman, lamp,
        gate("WatchGate", 4.0, "Input"), gate("PassedGate", -4.0, "Output"), gate("EndGate", -6.0, "Last"),
        text3d("Warning", [0.5, 2.3, 0], "", 0.5, "#ff6b6bff"),
        text3d("Hint", [3.5, 1.8, 0], "TAP TO THROW OUT THE MUD", 0.22, "#5c0f3aff")],
        comps=[{"type": "MakeupConveyor", "fields": {
            "woman": {"ref": root + "/Woman"}, "items": [{"ref": root + "/Item%d" % i} for i in range(len(kinds))],
            "sorterMinX": -1.0, "sorterMaxX": 1.0, "reachX": -5.0, "sorterArm": {"ref": root + "/Sorter/Arm"},
            "paintedLips": {"ref": root + "/Woman/" + WOMAN_HEAD + "/LipsPainted"}}}])
    stage = node("Stage0", comps=[{"type": "StageSetupSimple", "fields": {"musicType": 1,
                 "stageObjects": {"ref": lv + "/Stage0/Scene"}}}], children=[scene])
    # The final shot comes close to her: her face with the lipstick and the waving hand with its nails.
    cams = {"scene": ([8.0, 5.6, 0], [22, -90, 0]), "success": ([-3.2, 3.5, 0.6], [10, -92, 0]),
            "fail": ([-3.2, 3.5, 0.6], [10, -92, 0]), "final": ([-3.0, 3.7, 0.3], [8, -92, 0])}
    return level(13, ["Stage0"], [stage], cams)

def costume_piece(name, kind, pos, size, color, active=True, rot=None):
    return shape(name, pos, kind, size, color, rot=rot, active=active)

def stylist(root, at, yaw, scale=1.0):
    """The stylist whose costume the scene switches: five areas, each with a normal, a golden, a
    gold-wire and a jewelled look."""
    areas = [("Hat", "Cone", [0, 2.05, 0], [0.34, 0.22, 0.34]), ("Top", "RoundedBox", [0, 1.2, 0], [0.7, 0.46, 0.42]),
             ("Belt", "Cylinder", [0, 0.92, 0], [0.66, 0.07, 0.44]), ("Skirt", "Cone", [0, 0.6, 0], [0.62, 0.32, 0.62]),
             ("Cape", "RoundedBox", [0, 1.2, -0.25], [0.8, 0.75, 0.06])]
    kids, lists = [], {"normalDresses": [], "goldenDresses": [], "goldWires": [], "jewelDresses": []}
    for name, kind, pos, size in areas:
        kids.append(costume_piece(name + "Normal", kind, pos, size, "#748ffcff"))
        kids.append(costume_piece(name + "Golden", kind, pos, [v * 1.04 for v in size], "#fcc419ff", active=False))
        kids.append(costume_piece(name + "Wire", "Torus", [pos[0], pos[1], pos[2]], [size[0] * 1.25, 0.05, size[2] * 1.25],
                                  "#f59f00ff", active=False))
        kids.append(costume_piece(name + "Jewel", "Sphere", [pos[0], pos[1] + size[1] * 0.4, pos[2] + size[2] * 0.55],
                                  [0.14, 0.14, 0.08], "#3bc9dbff", active=False))
        for key, suffix in (("normalDresses", "Normal"), ("goldenDresses", "Golden"), ("goldWires", "Wire"),
                            ("jewelDresses", "Jewel")):
            lists[key].append({"ref": "%s/Stylist/Body/%s%s" % (root, name, suffix)})
    slippers = [shape("SlipperL", [-0.14, 0.04, 0.08], "RoundedBox", [0.16, 0.08, 0.3], "#f06595ff"),
                shape("SlipperR", [0.14, 0.04, 0.08], "RoundedBox", [0.16, 0.08, 0.3], "#f06595ff")]
    body = humanoid("Body", [0, 0, 0], 0, "#f1c27dff", "#dee2e6ff", "#495057ff", "#2b1d14ff", extra=kids + slippers)
    fields = dict(lists)
    fields.update({"leftSlipper": {"ref": root + "/Stylist/Body/SlipperL"},
                   "rightSlipper": {"ref": root + "/Stylist/Body/SlipperR"},
                   "redColor": "#fa5252ff", "greenColor": "#40c057ff", "blueColor": "#339af0ff"})
    return node("Stylist", at, [0, yaw, 0], children=[body], scale=[scale] * 3,
                comps=[{"type": "CostumeKeeper", "fields": fields}, {"type": "CostumeHolder"}])

# The salon's big woman stands behind a counter and lays her forearms on it (her animator's Hands
# layer, "HandsOnTable"); the counter top, the brush and the cameras are placed for her hands at this
# scale and spot. Moving her or changing her pose moves the nails under the brush: re-time level 14's
# replays then (each tap in the middle of the frames that paint its finger).
SALON_WOMAN = dict(pos=[0, 0, 3.0], scale=1.35)
SALON_TOP = 1.56         # counter top under her palms
SALON_NAILS = (1.70, 2.16)  # height and depth (z) of her nails on the counter

def salon():
    lv = "Lv14"
    root = lv + "/Stage0/Scene"
    top, (ny, nz) = SALON_TOP, SALON_NAILS
    room = [shape("Floor", [0, -0.05, 2], "Box", [30, 0.1, 30], "#fff0f6ff", extra={"castShadows": False}),
            shape("Wall", [0, 4, 5.5], "Box", [30, 8, 0.3], "#e599f7ff"),
            shape("Counter", [0, top - 0.06, 2.35], "RoundedBox", [2.6, 0.12, 1.3], "#f8f9faff"),
            shape("CounterFront", [0, (top - 0.12) / 2, 1.78], "RoundedBox", [2.5, top - 0.12, 0.1], "#f3d9faff"),
            shape("CounterFoot", [0, (top - 0.12) / 2, 2.4], "Cylinder", [0.35, (top - 0.12) / 2, 0.35], "#adb5bdff"),
            shape("Towel", [0, top + 0.005, 2.3], "RoundedBox", [1.6, 0.012, 0.8], "#ffdeebff", extra={"castShadows": False})]
    woman = big_woman("Woman", SALON_WOMAN["pos"], 180, SALON_WOMAN["scale"])
    hands = [root + "/Woman/" + WOMAN_HAND.format(side) for side in ("Right", "Left")]
    brush = node("Brush", [0, ny + 0.06, nz], children=[
        shape("Handle", [0, 0.16, 0], "Cylinder", [0.025, 0.12, 0.025], "#212529ff"),
        shape("Ferrule", [0, 0.03, 0], "Cylinder", [0.022, 0.02, 0.022], "#ced4daff"),
        shape("Tip", [0, -0.015, 0], "Cone", [0.03, 0.035, 0.03], "#cc5de8ff", rot=[180, 0, 0])])
    marker = shape("Marker", [0, ny + 0.3, nz], "Cone", [0.05, 0.05, 0.05], "#ff6b6bff", rot=[180, 0, 0],
                   extra={"castShadows": False})
    vase = shape("Vase", [1.0, top + 0.15, 2.6], "Cylinder", [0.14, 0.15, 0.14], "#ffffffff", comps=[
        {"type": "MaterialChanger", "fields": {"materialId": 1,
            "materials": [{"asset": "Materials/VaseTeal"}, {"asset": "Materials/VaseRose"}]}}])
    posy = node("Posy", [1.0, top + 0.4, 2.6], children=[
        shape("Stem", [0, 0, 0], "Cylinder", [0.02, 0.1, 0.02], "#2b8a3eff"),
        shape("Bloom", [0, 0.13, 0], "Sphere", [0.12, 0.1, 0.12], "#ffffffff")], comps=[
        {"type": "MaterialChanger", "fields": {"materialId": 0,
            "materials": [{"asset": "Materials/VaseRose"}, {"asset": "Materials/VaseTeal"}]}}])
    # The costume is a doll's, standing on the counter between her hands: every painted nail dresses it
    # one more golden piece or jewel, in full view.
    scene = node("Scene", children=room + [woman, stylist(root, [0, top, 1.95], 180, 0.26), brush, marker, vase, posy,
        text3d("Hint", [0, top - 0.25, 1.72], "TAP WHEN THE BRUSH IS ON THE NAIL", 0.042, "#862e9cff")],
        comps=[{"type": "NailSalon", "fields": {
            "woman": {"ref": root + "/Woman"}, "costume": {"ref": root + "/Stylist"},
            "brush": {"ref": root + "/Brush"}, "fingerMarker": {"ref": root + "/Marker"},
            "sweepHalfWidth": 0.14, "sweepTime": 1.4, "tolerance": 0.022, "markerHeight": 0.16}},
            {"type": "HandPositionChanger"}])
    stage = node("Stage0", comps=[{"type": "StageSetupSimple", "fields": {"musicType": 1,
                 "stageObjects": {"ref": lv + "/Stage0/Scene"}}}], children=[scene])
    cams = {"scene": ([0, 3.0, 0.45], [31, 0, 0]), "success": ([0, 2.85, 0.55], [24, 0, 0]),
            "fail": ([0, 2.85, 0.55], [24, 0, 0]), "final": ([0, 2.85, 0.55], [24, 0, 0])}
    return level(14, ["Stage0"], [stage], cams, manager={"hands": [{"ref": h} for h in hands]})

def stacking():
    lv = "Lv16"
    root = lv + "/Stage0/Scene"
    wall = lambda name, pos, size, color="#8d6e63ff": shape(name, pos, "Box", size, color, comps=[
        {"type": "BoxCollider", "fields": {"size": size}}])
    box = node("Box", [0, 0, 0], comps=[
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [2.0, 4.4, 1.2], "center": [1.0, 2.2, 0]}},
        {"type": "TetrisBoxGridMain"}], children=[
        node("Slot", [1.0, 0.1, 0], comps=[{"type": "BoxCollider", "enabled": False, "fields": {"size": [2.0, 0.2, 1.0]}}]),
        wall("Bottom", [1.0, -0.1, 0], [2.6, 0.2, 1.6]),
        wall("LeftWall", [-0.2, 0.5, 0], [0.2, 1.2, 1.6]), wall("RightWall", [2.2, 0.5, 0], [0.2, 1.2, 1.6]),
        wall("BackWall", [1.0, 0.5, 0.75], [2.6, 1.2, 0.1], "#a1887fff")])
    pedestal = shape("Pedestal", [1.0, -0.9, 0], "Box", [2.8, 1.4, 1.8], "#6d4c41ff")
    ground = [shape("Floor", [0, -1.65, 0], "Box", [40, 0.1, 30], "#c5e1a5ff", extra={"castShadows": False}),
              shape("Backdrop", [0, 4, 6], "Box", [40, 12, 0.3], "#b3e5fcff"),
              shape("Hill", [-6, -1.6, 5], "Sphere", [10, 3, 4], "#9ccc65ff"),
              shape("Hill2", [7, -1.6, 5], "Sphere", [12, 4, 4], "#8bc34aff")]
    colors = ["#ff8a65ff", "#4fc3f7ff", "#ffd54fff", "#ba68c8ff"]
    blocks = []
    for i, c in enumerate(colors):
        path = "%s/Block%d" % (root, i)
        looks = node("Looks", [0, 0.42, 0], children=[
            shape("Gold", [0, 0, 0], "RoundedBox", [0.5, 0.2, 0.3], "#ffca28ff", active=False),
            shape("AppleRed", [0, 0.05, 0], "Sphere", [0.3, 0.3, 0.3], "#e53935ff", active=False),
            shape("AppleGreen", [0, 0.05, 0], "Sphere", [0.3, 0.3, 0.3], "#7cb342ff", active=False),
            shape("Orange", [0, 0.05, 0], "Sphere", [0.3, 0.3, 0.3], "#fb8c00ff", active=False)],
            comps=[{"type": "TypeChanger", "fields": {k: {"ref": path + "/Looks/" + n} for k, n in (
                ("gold", "Gold"), ("appleRed", "AppleRed"), ("appleGreen", "AppleGreen"), ("orange", "Orange"))}}])
        blocks.append(node("Block%d" % i, [1.0, 6.0 - 0.9, -4.0 - i], children=[
            shape("Crate", [0, 0, 0], "RoundedBox", [1.0, 0.56, 0.8], c), looks], comps=[
            {"type": "BoxCollider", "fields": {"size": [1.0, 0.56, 0.8]}},
            {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 1,
                                             "constraints": "FreezeRotation"}},
            {"type": "SetPositionSTetrisScript", "fields": {"yuvaCollider": {"ref": root + "/Box/Slot"},
                                                           "tetrisBlock": {"ref": path}}}]))
    hook = node("Hook", [1.0, 6.0, 0], tag="Player", children=[
        shape("Rope", [0, 1.2, 0], "Cylinder", [0.05, 1.2, 0.05], "#424242ff"),
        shape("Claw", [0, 0, 0], "RoundedBox", [0.6, 0.18, 0.4], "#f9a825ff")], comps=[
        {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.6, 0.3, 0.4]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}])
    rail = shape("Rail", [1.0, 7.5, 0], "Box", [5.6, 0.12, 0.2], "#616161ff")
    house = node("House", [-2.6, 0, 0.2], children=[
        shape("Walls", [0, 0.5, 0], "Box", [1.4, 1.0, 1.2], "#ffe0b2ff"),
        shape("Roof", [0, 1.35, 0], "Cone", [1.2, 0.4, 1.0], "#d84315ff"),
        shape("Door", [0, 0.32, -0.61], "Box", [0.36, 0.64, 0.02], "#6d4c41ff"),
        text3d("PriceTag", [0, 2.3, 0], "", 0.32, "#bf360cff")],
        # the capture zone reaches up to where the crane's hook starts its sweep
        comps=[{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [0.8, 0.8, 1.0], "center": [1.4, 6.0, -0.2]}},
               {"type": "HousePackController", "fields": {
            "modular3DText": {"ref": root + "/House/PriceTag"}, "priceText": "$250", "weaponText": "4 CRATES",
            "priceTagChangeInterval": 1.5, "spawnSpeed": 24,
            "houseCircleInList": [{"ref": lv + "/ClockCanvas/Clock/Fill"}]}}])
    ghost = shape("GhostCrate", [-1.3, -0.95, -1.6], "RoundedBox", [0.9, 1.4, 0.8], "#9775faff",
                  extra={"material": {"asset": "Materials/Dissolve"}, "overrideColor": False},
                  comps=[{"type": "DissolveObject", "fields": {"objectHeight": 1.6, "noiseStrength": 0.3}}])
    clouds = [shape("Cloud%d" % i, [x, y, 5.5], "Sphere", [2.2, 0.8, 0.6], "#ffffffff", extra={"castShadows": False},
                    comps=[{"type": "Liner", "fields": {"speed": 0.35}}]) for i, (x, y) in enumerate(((3, 6.6), (9, 5.9)))]
    sky = node("SkyPreset", comps=[{"type": "PresetChanger", "fields": {"isGradientActive": True, "isGradientRandom": True,
        "gradients": [{"colorKeys": [{"time": 0, "color": "#b3e5fcff"}, {"time": 1, "color": "#e1f5feff"}]},
                      {"colorKeys": [{"time": 0, "color": "#ffe0b2ff"}, {"time": 1, "color": "#fff3e0ff"}]}]}}])
    worker = humanoid("LineWorker", [3.6, -1.6, -0.6], -30, "#c68642ff", "#fab005ff", "#1c3d5aff", "#212529ff", scale=0.8)
    worker["components"] = [{"type": "Animator", "fields": {"controller": {"asset": "Animations/LineWorker"}}},
                            {"type": "LineWorker"}]
    scene = node("Scene", children=ground + [pedestal, box, rail, hook, house, ghost, sky, worker] + clouds + blocks + [
        text3d("Hint", [1.0, 3.3, -1.0], "TAP TO DROP THE CRATE IN THE BOX", 0.2, "#1b5e20ff")],
        comps=[{"type": "BlockCrane", "fields": {
            "hook": {"ref": root + "/Hook"}, "blocks": [{"ref": "%s/Block%d" % (root, i)} for i in range(len(colors))],
            "box": {"ref": root + "/Box"}, "house": {"ref": root + "/House"},
            "sweepHalfWidth": 2.2, "sweepTime": 1.6, "missY": -1.2}}])
    clock = node("ClockCanvas", layer="UI", comps=[{"type": "Canvas", "fields": {"sortingOrder": 5}}], children=[
        node("Clock", layer="UI", comps=[
            {"type": "UIRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -330],
                                          "sizeDelta": [170, 170]}},
            {"type": "Image", "fields": {"color": "#00000055", "raycastTarget": False, "sprite": "dot"}}], children=[
            node("Fill", layer="UI", comps=[
                {"type": "UIRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}},
                {"type": "Image", "fields": {"color": "#ff7043ff", "raycastTarget": False, "sprite": "dot",
                                             "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0}}])])])
    stage = node("Stage0", comps=[{"type": "StageSetupSimple", "fields": {"musicType": 1,
                 "stageObjects": {"ref": lv + "/Stage0/Scene"}}}], children=[scene])
    cams = {"scene": ([0.4, 4.4, -11.0], [10, 0, 0]), "success": ([1.0, 2.6, -5.0], [12, 0, 0]),
            "fail": ([1.0, 2.6, -5.0], [12, 0, 0]), "final": ([1.0, 2.6, -5.0], [12, 0, 0])}
    lvl = level(16, ["Stage0"], [stage], cams)
    lvl["root"]["children"].append(clock)
    return lvl

LEVELS = {13: conveyor, 14: salon, 15: duel, 16: stacking}

if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in which:
        with open("content/templates/Levels/Lv%d.json" % n, "w") as f:
            json.dump(LEVELS[n](), f, indent=1)
            f.write("\n")
