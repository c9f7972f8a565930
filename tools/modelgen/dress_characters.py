#!/usr/bin/env python3
"""Gives the jointed figures their models: every limb part of the nine street heroes (Heroes), the shop
models (ShopCharacterN) and the selection models (CharacterN) takes its generated shape (tools/modelgen),
the head gets a face and hair, the chest an emblem (and a cape for some), and the shop's items take their
models. The street heroes then get copies of the shop items (tools/animgen/dress_heroes.py).

Colours stay where the prefabs have them (suit, second colour, skin); this table adds the rest.
Deterministic and idempotent. Run from the repository root:
    python3 tools/modelgen/dress_characters.py [assets-dir]
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "animgen"))
import dress_heroes  # noqa: E402

# Character: hair model, hair colour, chest emblem, cape (coloured like the second colour) or not.
LOOKS = {
    1: ("HairShort", [0.16, 0.1, 0.06, 1], "EmblemStar", True),
    2: ("Helmet", [0.75, 0.78, 0.85, 1], "EmblemBolt", False),
    3: ("HairSpiky", [0.08, 0.08, 0.1, 1], "EmblemDiamond", False),
    4: ("HairMohawk", [0.35, 0.18, 0.06, 1], "EmblemCircle", False),
    5: ("HairLong", [0.06, 0.05, 0.05, 1], "EmblemStar", True),
    6: ("HairPonytail", [0.55, 0.36, 0.16, 1], "EmblemShield", False),
    7: ("HairSpiky", [0.98, 0.82, 0.36, 1], "EmblemBolt", True),
    8: ("Helmet", [0.12, 0.12, 0.14, 1], "EmblemCircle", True),
    9: ("HairLong", [0.2, 0.1, 0.08, 1], "EmblemDiamond", False),
}
WHITE = [1, 1, 1, 1]
# Parts with a shape of their own, modelled at full size (scale 1); the rest are unit limbs.
SHAPED = {"Head": "Head", "Chest": "Torso", "LeftHand": "Fist", "RightHand": "Fist", "LeftFoot": "Boot",
          "RightFoot": "Boot"}
DRESSING = {"Face", "Hair", "Emblem", "Cape"}
ITEM = re.compile(r"^(Weapon|Hat|SunGlass|Mask)(\d+)$")
# Items: head items are centred on the head like the face; a weapon's origin is 0.3 along it from the
# grip in the fist, pointing ahead and a little outwards.
ITEM_PLACE = {"Weapon": ([0.1026, -0.06, 0.2819], [90, 20, 0]), "Hat": ([0, 0.1, 0], [0, 0, 0]),
              "SunGlass": ([0, 0.1, 0], [0, 0, 0]), "Mask": ([0, 0.1, 0], [0, 0, 0])}


def walk(obj):
    yield obj
    for child in obj.get("children", []):
        yield from walk(child)


def renderer(obj):
    return next(c for c in obj["components"] if c["type"] == "MeshRenderer")


def model(name, mesh, color, position, rotation=None):
    transform = {"position": position}
    if rotation:
        transform["rotation"] = rotation
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"color": color}}]}


def set_mesh(part, mesh):
    next(c for c in part["components"] if c["type"] == "MeshFilter")["fields"]["mesh"] = mesh


def dress_part(part, bone, look, accent):
    hair, hair_colour, emblem, cape = look
    part["children"] = [c for c in part.get("children", []) if c.get("name") not in DRESSING]
    if bone in SHAPED:
        set_mesh(part, SHAPED[bone])
        part["transform"]["scale"] = [1, 1, 1]
    else:
        set_mesh(part, "Limb")
    if bone == "Head":
        part["children"] += [model("Face", "Face", WHITE, [0, 0, 0]), model("Hair", hair, hair_colour, [0, 0, 0])]
    if bone == "Chest":
        part["children"].append(model("Emblem", emblem, accent, [0, 0.03, 0.12]))
        if cape:
            part["children"].append(model("Cape", "Cape", accent, [0, 0.17, -0.115]))
    if not part["children"]:
        del part["children"]


def dress_items(character):
    for obj in walk(character):
        m = ITEM.match(obj.get("name", ""))
        if not m:
            continue
        position, rotation = ITEM_PLACE[m.group(1)]
        obj["transform"] = {"position": position, "rotation": rotation, "scale": [1, 1, 1]}
        set_mesh(obj, obj["name"])
        renderer(obj)["fields"]["color"] = WHITE
        obj.pop("children", None)


def dress(character, n):
    parts = {o["name"]: o for o in walk(character) if o.get("name", "").endswith("Mesh")}
    accent = renderer(parts["HipsMesh"])["fields"]["color"]
    for name, part in parts.items():
        dress_part(part, name[:-4], LOOKS[n], accent)
    dress_items(character)


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    for n in range(1, 10):
        for stem in ("ShopCharacter", "Character"):
            path = f"{assets}/prefabs/characters/{stem}{n}.json"
            character = load(path)
            dress(character, n)
            save(path, character)
    heroes_path = f"{assets}/prefabs/hero/Heroes.json"
    heroes = load(heroes_path)
    for n, character in enumerate(heroes["children"], start=1):
        dress(character, n)
        shop = load(f"{assets}/prefabs/characters/ShopCharacter{n}.json")
        dress_heroes.dress(character, n, dress_heroes.shop_items(shop))
    save(heroes_path, heroes)


if __name__ == "__main__":
    main()
