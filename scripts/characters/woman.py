# The woman template: proportions, materials and body parts on the humanoid skeleton.
from build import *
from humanoid import humanoid
from hands import hand, FINGERS

P = dict(pelvis=0.98, spine=0.12, chest=0.24, neck=0.31, shoulderX=0.33, shoulderY=0.2,
         upperArm=0.3, lowerArm=0.27, hipX=0.17, hipDrop=0.05, upperLeg=0.44, lowerLeg=0.42)
for k, v in {"WomanSkin": "#e9a77fff", "WomanHair": "#d9552bff", "WomanDress": "#ff5fa8ff", "WomanDressDots": "#fff2f8ff",
             "WomanLips": "#c4737aff", "WomanLipstick": "#e0114fff", "WomanLipGloss": "#ffd6e6ff",
             "Sparkle": "#fff4a3ff", "WomanShoe": "#c3165aff", "WomanEyeWhite": "#ffffffff",
             "NailRed": "#e8173cff", "NailPink": "#ff8ad0ff", "NailPurple": "#8a2be2ff", "Morluk": "#6a3a8aff",
             "RingGold": "#ffcf33ff", "RingPlastic": "#7a8a6aff"}.items():
    write_material(k, v)
S, D = "WomanSkin", "WomanDress"
def side(s, sx):
    return {
        s + "UpperArm": [part(s + "Arm", "Capsule", (0.15, 0.15, 0.15), (0, -0.15, 0), S)],
        s + "LowerArm": [part(s + "Forearm", "Capsule", (0.11, 0.14, 0.11), (0, -0.13, 0), S)],
        s + "Hand": hand(s, S, ["NailRed", "NailPink"], "RingGold", "RingPlastic", "Morluk", "NailPurple", scale=1.5, wrist=0.062),
        s + "UpperLeg": [part(s + "Thigh", "Capsule", (0.24, 0.21, 0.24), (0, -0.2, 0), S)],
        s + "LowerLeg": [part(s + "Calf", "Capsule", (0.17, 0.21, 0.17), (0, -0.2, 0), S)],
        s + "Foot": [part(s + "Shoe", "RoundedBox", (0.15, 0.1, 0.27), (0, -0.03, 0.05), "WomanShoe")],
    }
parts = {
    "Pelvis": [part("Hips", "Sphere", (0.64, 0.44, 0.5), (0, -0.02, 0), D),
               part("Skirt", "Cone", (0.98, 0.3, 0.84), (0, -0.2, 0), D),
               part("SkirtHem", "Torus", (0.99, 0.12, 0.85), (0, -0.49, 0), "WomanDressDots")],
    "Spine": [part("Belly", "Sphere", (0.68, 0.56, 0.56), (0, 0.06, 0.03), D),
              part("DressDot0", "Sphere", (0.09, 0.09, 0.03), (0.12, 0.12, 0.27), "WomanDressDots", shadows=False),
              part("DressDot1", "Sphere", (0.09, 0.09, 0.03), (-0.15, 0.0, 0.26), "WomanDressDots", shadows=False)],
    "Chest": [part("Torso", "Capsule", (0.6, 0.2, 0.44), (0, 0.08, 0), D),
              part("Bust", "Sphere", (0.5, 0.22, 0.3), (0, 0.08, 0.09), D),
              part("Shoulders", "Capsule", (0.2, 0.34, 0.2), (0, 0.19, 0), S, rot=(0, 0, 90)),
              part("Neck", "Cylinder", (0.13, 0.06, 0.13), (0, 0.28, 0), S)],
    "Head": [part("Face", "Sphere", (0.34, 0.36, 0.33), (0, 0.17, 0), S),
             part("Hair", "Sphere", (0.38, 0.3, 0.38), (0, 0.25, -0.035), "WomanHair"),
             part("Bun", "Sphere", (0.22, 0.2, 0.22), (0, 0.42, -0.06), "WomanHair"),
             part("HairBack", "Capsule", (0.34, 0.12, 0.18), (0, 0.12, -0.12), "WomanHair"),
             part("LeftEye", "Sphere", (0.05, 0.065, 0.03), (-0.07, 0.18, 0.155), "CharacterEye", shadows=False),
             part("RightEye", "Sphere", (0.05, 0.065, 0.03), (0.07, 0.18, 0.155), "CharacterEye", shadows=False),
             part("Lips", "Sphere", (0.1, 0.035, 0.04), (0, 0.08, 0.15), "WomanLips", shadows=False),
             # Painted lips stay once the lipstick is on; the shine flashes over them while it goes on.
             part("LipsPainted", "Sphere", (0.108, 0.04, 0.044), (0, 0.08, 0.151), "WomanLipstick", active=False, shadows=False),
             part("LipstickShine", "Sphere", (0.125, 0.052, 0.046), (0, 0.082, 0.153), "WomanLipGloss", active=False, shadows=False),
             *[part(f"LipSparkle{i}", "Sphere", (0.035, 0.035, 0.02), pos, "Sparkle", active=False, shadows=False)
               for i, pos in enumerate(((-0.085, 0.11, 0.15), (0.09, 0.065, 0.15), (0.02, 0.125, 0.16)))],
             part("LeftEarRing", "Torus", (0.05, 0.08, 0.05), (-0.17, 0.1, 0), "RingGold", rot=(0, 0, 90), shadows=False),
             part("RightEarRing", "Torus", (0.05, 0.08, 0.05), (0.17, 0.1, 0), "RingGold", rot=(0, 0, 90), shadows=False)],
}
parts.update(side("Left", -1)); parts.update(side("Right", 1))
P["LeftArmRest"] = (0, 0, -8); P["RightArmRest"] = (0, 0, 8)
skeleton = humanoid(P, parts)

def find(o, name, path="WomanBig"):
    """The object `name` below `o` and its path from the template's root."""
    for c in o.get("children", []):
        at = path + "/" + c["name"]
        if c["name"] == name: return c, at
        hit = find(c, name, at)
        if hit: return hit
    return None

top = {"name": "WomanBig", "children": [skeleton]}
def ref(name): return {"ref": find(top, name)[1]}

def jewellery(side):
    """The JewelleryHolder of one hand: fingers thumb to little, a ring pair per segment, the nails of the tip."""
    fingers = []
    for finger, segs in FINGERS:
        f = side + finger
        fingers.append({"bogums": [{"ringsGood": [ref(f"{f}{i}RingGood")], "ringsBad": [ref(f"{f}{i}RingBad")]}
                                   for i in range(1, segs + 1)],
                        "nailTypes": [{"nailLong": ref(f"{f}NailLong{v}"), "nailShort": ref(f"{f}NailShort{v}")} for v in (0, 1)],
                        "nailPurple": ref(f + "NailPurple"), "morluk": ref(f + "Morluk")})
    return {"type": "JewelleryHolder", "fields": {"hand": {"fingers": fingers, "breceletPositions": [
        {"bracelets": [ref(f"{side}Bracelet{b}")]} for b in range(3)]}}}

for side in ("Left", "Right"):
    find(top, side + "Hand")[0].setdefault("components", []).append(jewellery(side))
# The controller dresses her right hand (the one she shows off); a scene may hand another over.
top["components"] = [
    {"type": "Animator", "fields": {"controller": {"asset": "Animations/WomanBig"}}},
    {"type": "WomanBigController", "fields": {
        "jewelleryHolder": ref("RightHand"), "lipsstickAnimation": ref("LipstickShine"),
        "lipsPiriltis": [ref(f"LipSparkle{i}") for i in range(3)]}}]
root = {"name": "WomanBig", "components": top["components"], "children": [skeleton]}
write_template("Characters/WomanBig", root)
