# Helpers to write character templates as compact, readable JSON (one object per line where short).
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

def r(v):
    return [round(x, 4) for x in v]

def part(name, shape, size, pos=(0, 0, 0), mat=None, rot=None, shadows=True, active=True):
    o = {"name": name}
    if not active: o["active"] = False
    if any(pos): o["position"] = r(pos)
    if rot and any(rot): o["rotation"] = r(rot)
    f = {"shape": shape, "size": r(size)}
    if mat: f["material"] = {"asset": "Materials/Characters/" + mat}
    if not shadows: f["castShadows"] = False
    o["components"] = [{"type": "ShapeRenderer", "fields": f}]
    return o

def bone(name, pos, *children, rot=None):
    o = {"name": name}
    if any(pos): o["position"] = r(pos)
    if rot and any(rot): o["rotation"] = r(rot)
    kids = [c for c in children if c]
    if kids: o["children"] = kids
    return o

def group(name, *children, pos=(0, 0, 0), active=True):
    o = {"name": name}
    if not active: o["active"] = False
    if any(pos): o["position"] = r(pos)
    kids = [c for c in children if c]
    if kids: o["children"] = kids
    return o

def dump_obj(o, ind):
    # Leaves (no children) on one line; objects with children spread out.
    pad = ' ' * ind
    if "children" not in o:
        return pad + json.dumps(o, separators=(', ', ': '))
    head = {k: v for k, v in o.items() if k != "children"}
    s = json.dumps(head, separators=(', ', ': '))[:-1]
    lines = [pad + s + ', "children": [']
    lines.append(',\n'.join(dump_obj(c, ind + 2) for c in o["children"]))
    lines.append(pad + ']}')
    return '\n'.join(lines)

def write_template(path, root, comment=None):
    full = os.path.join(ROOT, 'templates', path + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = '{\n  "root":\n' + dump_obj(root, 2) + '\n}\n'
    json.loads(text)
    open(full, 'w').write(text)

def write_material(name, color):
    full = os.path.join(ROOT, 'assets/Materials/Characters', name + '.json')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, 'w').write(json.dumps({"type": "Material", "fields": {"name": name, "color": color}}) + '\n')
