# The runner template: proportions, materials and body parts on the humanoid skeleton.
from build import *
from humanoid import humanoid

P = dict(pelvis=0.92, spine=0.08, chest=0.2, neck=0.27, shoulderX=0.22, shoulderY=0.18,
         upperArm=0.27, lowerArm=0.25, hipX=0.1, hipDrop=0.04, upperLeg=0.41, lowerLeg=0.39)
M = dict(skin="RunnerSkin", hair="RunnerHair", shirt="RunnerShirt", shorts="RunnerShorts",
         shoe="RunnerShoe", sole="CharacterWhite", sock="CharacterWhite", eye="CharacterEye", stripe="CharacterWhite")
for name, col in [("RunnerSkin", "#f4c39cff"), ("RunnerHair", "#4a2a1cff"), ("RunnerShirt", "#8f4dffff"),
                  ("RunnerShorts", "#27306eff"), ("RunnerShoe", "#ff8a1eff"), ("CharacterWhite", "#f4f4f4ff"),
                  ("CharacterEye", "#1d1d24ff")]:
    write_material(name, col)

def side_parts(side, sx):
    return {
        side + "UpperArm": [part(side + "Sleeve", "Capsule", (0.12, 0.08, 0.12), (0, -0.05, 0), M["shirt"]),
                            part(side + "Arm", "Capsule", (0.085, 0.13, 0.085), (0, -0.13, 0), M["skin"])],
        side + "LowerArm": [part(side + "Forearm", "Capsule", (0.08, 0.12, 0.08), (0, -0.12, 0), M["skin"])],
        side + "Hand": [part(side + "Fist", "Sphere", (0.1, 0.11, 0.09), (0, -0.05, 0), M["skin"])],
        side + "UpperLeg": [part(side + "ShortsLeg", "Capsule", (0.165, 0.11, 0.165), (0, -0.09, 0), M["shorts"]),
                            part(side + "Thigh", "Capsule", (0.13, 0.19, 0.13), (0, -0.21, 0), M["skin"])],
        side + "LowerLeg": [part(side + "Shin", "Capsule", (0.11, 0.19, 0.11), (0, -0.19, 0), M["skin"]),
                            part(side + "Sock", "Cylinder", (0.105, 0.035, 0.105), (0, -0.33, 0), M["sock"])],
        side + "Foot": [part(side + "Shoe", "RoundedBox", (0.13, 0.1, 0.26), (0, -0.025, 0.055), M["shoe"]),
                        part(side + "Sole", "RoundedBox", (0.14, 0.035, 0.275), (0, -0.068, 0.055), M["sole"])],
    }

parts = {
    "Pelvis": [part("Hips", "Sphere", (0.34, 0.22, 0.22), (0, 0, 0), M["shorts"])],
    "Spine": [part("Belly", "Capsule", (0.3, 0.1, 0.2), (0, 0.07, 0), M["shirt"])],
    "Chest": [part("Torso", "Capsule", (0.38, 0.13, 0.24), (0, 0.1, 0), M["shirt"]),
              part("ShirtStripe", "Capsule", (0.385, 0.025, 0.245), (0, 0.05, 0), M["stripe"]),
              part("Neck", "Cylinder", (0.09, 0.05, 0.09), (0, 0.24, 0), M["skin"])],
    "Head": [part("Face", "Sphere", (0.3, 0.32, 0.3), (0, 0.15, 0), M["skin"]),
             part("Hair", "Sphere", (0.325, 0.27, 0.33), (0, 0.225, -0.03), M["hair"]),
             part("LeftEye", "Sphere", (0.045, 0.06, 0.03), (-0.06, 0.15, 0.14), M["eye"], shadows=False),
             part("RightEye", "Sphere", (0.045, 0.06, 0.03), (0.06, 0.15, 0.14), M["eye"], shadows=False),
             part("LeftEar", "Sphere", (0.05, 0.08, 0.05), (-0.15, 0.14, 0), M["skin"]),
             part("RightEar", "Sphere", (0.05, 0.08, 0.05), (0.15, 0.14, 0), M["skin"])],
}
parts.update(side_parts("Left", -1))
parts.update(side_parts("Right", 1))
extra = {"Head": [bone("HairTail", (0, 0.26, -0.14),
                       part("Ponytail", "Sphere", (0.12, 0.2, 0.12), (0, -0.08, -0.03), M["hair"]))]}
root = {"name": "Runner", "children": [humanoid(P, parts, extra)]}
write_template("Characters/Runner", root)
