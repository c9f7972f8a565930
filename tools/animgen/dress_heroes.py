#!/usr/bin/env python3
"""Gives every street hero the shop's items: the weapons, hats, sun-glasses and masks of the shop model
ShopCharacterN are copied onto the same bones of character N in the hero prefab, one object per item,
and its ActivatingProps lists name them in order. Items the shop does not sell are removed.

Deterministic and idempotent. Run from the repository root:
    python3 tools/animgen/dress_heroes.py [assets-dir]
"""
import copy
import json
import re
import sys

# Kind: the item object's name stem in the shop model, the ActivatingProps list, the id stem.
KINDS = [("Weapon", "Weapons"), ("Hat", "Hats"), ("SunGlass", "SunGlasses"), ("Mask", "Masks")]
ITEM = re.compile(r"^(Weapon|Hat|SunGlass|Mask)(\d+)$")


def walk(obj, parent=None):
    yield obj, parent
    for child in obj.get("children", []):
        yield from walk(child, obj)


def shop_items(model):
    """(bone name, item object) of the shop model, by kind stem and item number."""
    items = {}
    for obj, parent in walk(model):
        m = ITEM.match(obj.get("name", ""))
        if m and parent is not None:
            items[(m.group(1), int(m.group(2)))] = (parent["name"], obj)
    return items


def street_item(n, list_name, number, shop_obj):
    item = copy.deepcopy(shop_obj)
    item["id"] = f"c{n}_{list_name}{number}"
    item["active"] = False
    for obj, _ in walk(item):
        if obj is not item:
            obj.pop("id", None)
    return item


def dress(character, n, items):
    bones = {obj["name"]: obj for obj, _ in walk(character) if "name" in obj}
    for obj, _ in walk(character):
        if "children" in obj:
            obj["children"] = [c for c in obj["children"] if not ITEM.match(c.get("name", ""))]
    lists = {}
    for stem, list_name in KINDS:
        numbers = sorted(k for (s, k) in items if s == stem)
        lists[list_name] = []
        for k in numbers:
            bone, shop_obj = items[(stem, k)]
            bones[bone].setdefault("children", []).append(street_item(n, list_name, k, shop_obj))
            lists[list_name].append(f"#c{n}_{list_name}{k}")
    props = next(c for c in character["components"] if c["type"] == "ActivatingProps")
    props["fields"] = lists


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    path = f"{assets}/prefabs/hero/Heroes.json"
    with open(path) as f:
        heroes = json.load(f)
    for n, character in enumerate(heroes["children"], start=1):
        with open(f"{assets}/prefabs/characters/ShopCharacter{n}.json") as f:
            dress(character, n, shop_items(json.load(f)))
    with open(path, "w") as f:
        json.dump(heroes, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
