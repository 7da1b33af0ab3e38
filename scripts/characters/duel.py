# The duel template: proportions, materials and body parts on the humanoid skeleton.
from build import *
from humanoid import humanoid
from hands import hand

P = dict(pelvis=0.94, spine=0.09, chest=0.21, neck=0.27, shoulderX=0.24, shoulderY=0.18,
         upperArm=0.28, lowerArm=0.26, hipX=0.11, hipDrop=0.04, upperLeg=0.42, lowerLeg=0.4)
for k, v in {"DuelSkin": "#c98b5eff", "DuelHair": "#1c1c22ff", "DuelJacket": "#e0322fff", "DuelShirt": "#ffd23fff",
             "DuelPants": "#1f2a38ff", "DuelShoe": "#f4f4f4ff", "DuelBandana": "#2f6fe0ff"}.items():
    write_material(k, v)
S = "DuelSkin"
def side(s, sx):
    return {
        s + "UpperArm": [part(s + "Sleeve", "Capsule", (0.13, 0.15, 0.13), (0, -0.14, 0), "DuelJacket")],
        s + "LowerArm": [part(s + "Cuff", "Capsule", (0.105, 0.1, 0.105), (0, -0.08, 0), "DuelJacket"),
                         part(s + "Forearm", "Capsule", (0.08, 0.1, 0.08), (0, -0.17, 0), S)],
        s + "Hand": hand(s, S, [], None, None, None, None, scale=1.1, jewellery=False),
        s + "UpperLeg": [part(s + "Thigh", "Capsule", (0.16, 0.21, 0.16), (0, -0.2, 0), "DuelPants")],
        s + "LowerLeg": [part(s + "Shin", "Capsule", (0.13, 0.2, 0.13), (0, -0.2, 0), "DuelPants")],
        s + "Foot": [part(s + "Shoe", "RoundedBox", (0.14, 0.11, 0.28), (0, -0.03, 0.055), "DuelShoe")],
    }
parts = {
    "Pelvis": [part("Hips", "Sphere", (0.36, 0.24, 0.24), (0, 0, 0), "DuelPants")],
    "Spine": [part("Belly", "Capsule", (0.33, 0.12, 0.22), (0, 0.07, 0), "DuelShirt")],
    "Chest": [part("Jacket", "Capsule", (0.44, 0.14, 0.27), (0, 0.1, 0), "DuelJacket"),
              part("ShirtFront", "RoundedBox", (0.14, 0.26, 0.05), (0, 0.08, 0.12), "DuelShirt"),
              part("Neck", "Cylinder", (0.1, 0.05, 0.1), (0, 0.24, 0), S)],
    "Head": [part("Face", "Sphere", (0.31, 0.33, 0.31), (0, 0.15, 0), S),
             part("Hair", "Sphere", (0.33, 0.24, 0.34), (0, 0.2, -0.04), "DuelHair"),
             part("Bandana", "Cylinder", (0.325, 0.03, 0.325), (0, 0.24, 0), "DuelBandana"),
             part("BandanaKnot", "Sphere", (0.08, 0.06, 0.1), (0, 0.23, -0.17), "DuelBandana"),
             part("LeftEye", "Sphere", (0.045, 0.05, 0.03), (-0.065, 0.15, 0.145), "CharacterEye", shadows=False),
             part("RightEye", "Sphere", (0.045, 0.05, 0.03), (0.065, 0.15, 0.145), "CharacterEye", shadows=False),
             part("LeftBrow", "RoundedBox", (0.07, 0.015, 0.02), (-0.065, 0.195, 0.145), "DuelHair", rot=(0, 0, -12), shadows=False),
             part("RightBrow", "RoundedBox", (0.07, 0.015, 0.02), (0.065, 0.195, 0.145), "DuelHair", rot=(0, 0, 12), shadows=False)],
}
parts.update(side("Left", -1)); parts.update(side("Right", 1))
root = {"name": "DuelOpponent", "components": [
    {"type": "Animator", "fields": {"controller": {"asset": "Animations/DuelOpponent"}}}],
    "children": [humanoid(P, parts)]}
write_template("Characters/DuelOpponent", root)
