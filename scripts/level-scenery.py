# Writes the scenery of the shipped levels (sky, road surface, kerbs, markings, terrain, side props,
# banded obstacles) into content/templates/Levels/Lv1-3.json; run from the repository root, then
# rehash the replays (zefa rehash-replay content/replays/*.replay).
import json, math, random
def shape(name, pos, shape, size, color, rot=None, shadows=True):
    o = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot: o["rotation"] = rot
    f = {"shape": shape, "size": [round(v, 3) for v in size], "color": color, "overrideColor": True}
    if not shadows: f["castShadows"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": f}]
    return o
THEMES = {
 1: dict(sky="#6fb8ecff", sun=[50, -30, 0], sunColor="#fff4e0ff", road="#5d636dff", terrain="#7cc46aff",
         kerbA="#e8493fff", kerbB="#f4f4f4ff", mark="#f4f4f4ff", props="trees"),
 2: dict(sky="#f0a66cff", sun=[35, -55, 0], sunColor="#ffd6a0ff", road="#b7875aff", terrain="#e6bd7aff",
         kerbA="#f2c230ff", kerbB="#3b3b3bff", mark="#fff1c9ff", props="desert"),
 3: dict(sky="#5a5fb0ff", sun=[60, 20, 0], sunColor="#cfd8ffff", road="#4a4a66ff", terrain="#e4ecf7ff",
         kerbA="#38d9f5ff", kerbB="#2c2c48ff", mark="#9ff0ffff", props="winter"),
}
def props(kind, side, z, rnd):
    x = side * rnd.uniform(9.0, 15.0)
    out = []
    if kind == "trees":
        h = rnd.uniform(1.2, 2.0)
        out.append(shape("Trunk", [x, h / 2, z], "Cylinder", [0.45, h / 2, 0.45], "#8a5a3cff"))
        out.append(shape("Crown", [x, h + 1.1, z], "Sphere", [2.6, 2.4, 2.6], rnd.choice(["#4caf50ff", "#5bbf4fff", "#3f9b46ff"])))
    elif kind == "desert":
        if rnd.random() < 0.5:
            h = rnd.uniform(1.5, 2.6)
            out.append(shape("Cactus", [x, h / 2, z], "Capsule", [0.7, h / 2, 0.7], "#4f9d5aff"))
            out.append(shape("Arm", [x + 0.55, h * 0.6, z], "Capsule", [0.4, 0.45, 0.4], "#4f9d5aff"))
        else:
            s = rnd.uniform(1.0, 2.4)
            out.append(shape("Rock", [x, s * 0.35, z], "RoundedBox", [s * 1.4, s * 0.8, s], "#b86f45ff", [0, rnd.uniform(0, 90), 0]))
    elif rnd.random() < 0.25:
        out.append(shape("IceRing", [x, 1.9, z], "Torus", [3.6, 2.0, 3.6], "#7fe3ffff", [90, rnd.uniform(-40, 40), 0]))
    else:
        h = rnd.uniform(2.0, 3.4)
        out.append(shape("Trunk", [x, 0.3, z], "Cylinder", [0.35, 0.3, 0.35], "#6b4b3aff"))
        out.append(shape("Pine", [x, 0.6 + h / 2, z], "Cone", [1.8, h / 2, 1.8], rnd.choice(["#2f7d6bff", "#3a8f7aff"])))
        out.append(shape("Snow", [x, 0.6 + h * 0.85, z], "Cone", [0.75, h * 0.15 + 0.02, 0.75], "#f4f8ffff"))
    return out
def scenery(n, groundZ, groundLen):
    t = THEMES[n]; rnd = random.Random(n)
    start, end = groundZ - groundLen / 2, groundZ + groundLen / 2
    kids = []
    for side in (-1, 1):
        kids.append(shape("Terrain", [side * 31, -0.15, groundZ + 60], "Box", [50, 0.1, groundLen + 260], t["terrain"], shadows=False))
        seg, z, i = 3.0, start, 0
        while z < end - 0.01:
            kids.append(shape("Kerb", [side * 6.15, 0.06, z + seg / 2], "Box", [0.3, 0.12, seg], t["kerbA"] if i % 2 == 0 else t["kerbB"], shadows=False))
            z += seg; i += 1
        z = start + 4
        while z < end + 80:
            parts = props(t["props"], side, z, rnd)
            for j, part in enumerate(parts):
                part["name"] += str(j)
            kids.append({"name": "Prop", "children": parts})
            z += rnd.uniform(7.0, 11.0)
    z = start + 2
    while z < end - 2:
        for x in (-2.0, 2.0):
            kids.append(shape("Marking", [x, 0.005, z], "Box", [0.18, 0.01, 2.2], t["mark"], shadows=False))
        z += 6.0
    # Arrows painted on the road, pointing the way: an extruded outline lying flat.
    arrow = [[-0.15, -0.5], [0.15, -0.5], [0.15, 0.1], [0.4, 0.1], [0.0, 0.5], [-0.4, 0.1], [-0.15, 0.1]]
    z = start + 12
    while z < end - 10:
        a = shape("Arrow", [0, 0.012, z], "Extrusion", [1.6, 3.0, 0.02], t["mark"], [90, 0, 0], shadows=False)
        a["components"][0]["fields"]["outline"] = arrow
        kids.append(a)
        z += 24.0
    # Siblings need names of their own: content addresses objects by path.
    for i, k in enumerate(kids):
        k["name"] = "%s%d" % (k["name"], i)
    return {"name": "Scenery", "children": kids}
for n in (1, 2, 3):
    p = 'content/templates/Levels/Lv%d.json' % n
    d = json.load(open(p))
    root = d['root']
    root['children'] = [c for c in root['children'] if c['name'] != 'Scenery']
    g = None
    for c in root['children']:
        if c['name'] == 'Ground': g = c
        if c['name'] == 'Main Camera':
            for comp in c['components']:
                if comp['type'] == 'Camera': comp.setdefault('fields', {})['backgroundColor'] = THEMES[n]['sky']
        if c['name'] == 'Sun':
            c['rotation'] = THEMES[n]['sun']
            for comp in c['components']:
                if comp['type'] == 'Light': comp.setdefault('fields', {})['color'] = THEMES[n]['sunColor']
    gf = g['components'][0]['fields']
    gf['color'] = THEMES[n]['road']; gf['overrideColor'] = True
    root['children'].append(scenery(n, g['position'][2], gf['size'][2]))
    # Obstacles: rounded barriers with white bands, so they read as something to avoid.
    def walk(o):
        if o['name'].startswith('Obstacle'):
            for comp in o['components']:
                if comp['type'] == 'ShapeRenderer': comp['fields']['shape'] = 'RoundedBox'
            o['children'] = [c for c in o.get('children', []) if c['name'] != 'Bands'] + [{"name": "Bands", "children": [
                shape("Band%d" % i, [0, y, 0], "Box", [2.04, 0.28, 1.04], "#f8f9faff") for i, y in enumerate((-0.45, 0.45))]}]
        for ch in o.get('children', []): walk(ch)
    walk(root)
    open(p, 'w').write(json.dumps(d, indent=1) + '\n')
