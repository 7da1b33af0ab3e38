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
    player = humanoid("ZefaFighter", [0, 0, 0], 0, "#f1c27dff", "#2f9e44ff", "#1c3d5aff", "#3b2314ff")
    opponent = humanoid("OpponentFighter", [0, 0, 4], 180, "#c68642ff", "#e03131ff", "#343a40ff", "#111111ff")
    arena = node("Arena", children=floor + lights + [player, opponent] +
                 signs("Our", [0.75, 1.7, 0.9], "#ffd8a8ff") + signs("Their", [-0.7, 1.9, 3.2], "#ffc9c9ff") +
                 [text3d("RoundText", [0, 3.0, 4], "", 0.55, "#fff3b0ff")],
                 comps=[{"type": "DuelArena", "fields": {
                     "zefaPlayerFighter": {"ref": lv + "/ZefaFighter"},
                     "opponentFighter": {"ref": lv + "/OpponentFighter"},
                     "zefaPlayerSigns": [{"ref": lv + "/Our" + k} for k in ("Rock", "Paper", "Scissors")],
                     "opponentSigns": [{"ref": lv + "/Their" + k} for k in ("Rock", "Paper", "Scissors")],
                     "roundText": {"ref": lv + "/RoundText"}, "opponentId": 1}}])
    stage = node("Stage0", comps=[{"type": "StageSetupSimple", "fields": {"musicType": 1,
                 "stageObjects": {"ref": "Lv15/Stage0/Arena"}}}], children=[arena])
    cams = {"scene": ([1.2, 3.6, -5.5], [15.6, -8, 0]), "success": ([2.6, 2.4, 1.2], [12, -40, 0]),
            "fail": ([0, 2.4, 3.0], [16, 180, 0]), "final": ([1.5, 2.2, 1.5], [10, -135, 0])}
    return level(15, ["Stage0"], [stage], cams, manager={"countDownTimer": 10})

LEVELS = {15: duel}

if __name__ == "__main__":
    which = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in which:
        with open("content/templates/Levels/Lv%d.json" % n, "w") as f:
            json.dump(LEVELS[n](), f, indent=1)
            f.write("\n")
