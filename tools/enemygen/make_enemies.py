#!/usr/bin/env python3
"""Writes the enemy prefabs (four looks of the melee thug, the older second kind) and the effects
and markers they use, as jointed figures on the humanoid rig's bones.

Deterministic: the same script always writes the same files. Run from the repository root:
    python3 tools/enemygen/make_enemies.py [assets-dir]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "animgen"))
from make_animators import BONES, PART_WIDTH  # noqa: E402


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


def mesh(name, shape, colour, position, scale, rotation=None):
    t = {"position": position, "scale": scale}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t,
            "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                           {"type": "MeshRenderer", "fields": {"color": colour}}]}


def trigger(name, tag, ident, size, centre=(0, 0, 0)):
    return {"id": ident, "name": name, "tag": tag, "layer": "Enemy", "transform": {"position": [0, 0, 0]},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size),
                                                               "center": list(centre)}}]}


SKINS = {"light": rgb("#F2CCA6"), "medium": rgb("#C98E63"), "dark": rgb("#7A4E33")}
DARK = rgb("#1A1A1E")
WHITE = rgb("#F5F5F5")

# Each look: what the torso, sleeves, forearms, hands, hips and legs, and shoes wear; head gear.
LOOKS = {
    "StreetThug": {"skin": "medium", "torso": "#6D5A4B", "forearm": "#6D5A4B", "hands": None,
                   "legs": "#4E5A65", "shoes": "#2B2B2B", "head": ["beanie"], "build": 1.0},
    "RedShirtThug": {"skin": "dark", "torso": "#C0392B", "forearm": None, "hands": None,
                     "legs": "#7F8C8D", "shoes": "#3A2E26", "head": ["shades"], "build": 1.04},
    "Assistant": {"skin": "light", "torso": "#7F8C8D", "forearm": "#7F8C8D", "hands": None,
                  "legs": "#7F8C8D", "shoes": "#1A1A1E", "head": ["hair", "shades"], "build": 1.0,
                  "chest": ["collar", "tie"]},
    "Boss": {"skin": "light", "torso": "#1C1C21", "forearm": "#1C1C21", "hands": "#C0392B",
             "legs": "#1C1C21", "shoes": "#C0392B", "head": ["scar"], "build": 1.14,
             "chest": ["redshirt"]},
    "HoodedThug": {"skin": "tan", "torso": "#4E5A65", "forearm": "#4E5A65", "hands": None,
                   "legs": "#6D5A4B", "shoes": "#2B2B2B", "head": ["hood"], "build": 0.98},
}
SKINS["tan"] = rgb("#B07A52")


def colour_of(look, bone):
    skin = SKINS[look["skin"]]
    if bone in ("Head", "Neck"):
        return skin
    if bone.endswith("Hand"):
        return rgb(look["hands"]) if look["hands"] else skin
    if bone.endswith("LowerArm"):
        return rgb(look["forearm"]) if look["forearm"] else skin
    if bone.endswith("UpperArm") or bone in ("Spine", "Chest"):
        return rgb(look["torso"])
    return rgb(look["legs"])  # hips and legs


def face(look):
    eye, brow = DARK, DARK
    parts = [mesh(f"{side}Eye", "Sphere", eye, [x, 0.12, 0.103], [0.035, 0.035, 0.02])
             for side, x in (("Left", -0.045), ("Right", 0.045))]
    # Thug brows slant down towards the nose: an angry face that reads at phone size.
    parts += [mesh(f"{side}Brow", "Cube", brow, [x, 0.155, 0.106], [0.055, 0.014, 0.012], [0, 0, z])
              for side, x, z in (("Left", -0.045, -15), ("Right", 0.045, 15))]
    parts.append(mesh("Mouth", "Cube", rgb("#5A2A22"), [0, 0.055, 0.108], [0.06, 0.012, 0.012]))
    gear = {
        "beanie": [mesh("Beanie", "Sphere", rgb("#2B2B2B"), [0, 0.17, -0.005], [0.25, 0.16, 0.25])],
        "shades": [mesh("Shades", "Cube", DARK, [0, 0.125, 0.108], [0.17, 0.04, 0.02])],
        "hair": [mesh("Hair", "Sphere", rgb("#2A1E17"), [0, 0.16, -0.02], [0.25, 0.17, 0.25])],
        "scar": [mesh("Scar", "Cube", rgb("#C0392B"), [0.06, 0.1, 0.1], [0.012, 0.07, 0.01], [0, 0, 20])],
        "hood": [mesh("Hood", "Sphere", rgb(look["torso"]), [0, 0.11, -0.03], [0.28, 0.3, 0.28])],
    }
    for g in look["head"]:
        parts += gear[g]
    return parts


def chest_gear(look):
    gear = {
        "collar": [mesh("Collar", "Cube", WHITE, [0, 0.17, 0.15], [0.16, 0.06, 0.04])],
        "tie": [mesh("Tie", "Cube", rgb("#C0392B"), [0, 0.06, 0.185], [0.045, 0.2, 0.02])],
        "redshirt": [mesh("ShirtFront", "Cube", rgb("#C0392B"), [0, 0.08, 0.17], [0.14, 0.24, 0.03]),
                     mesh("Chain", "Cube", rgb("#FFC928"), [0, 0.12, 0.19], [0.12, 0.02, 0.01])],
    }
    parts = []
    for g in look.get("chest", []):
        parts += gear[g]
    return parts


def part(look, name):
    if name == "Head":
        return [mesh("HeadMesh", "Sphere", colour_of(look, name), [0, 0.1, 0], [0.24, 0.26, 0.24])] + face(look)
    if name.endswith("Foot"):
        return [mesh(name + "Mesh", "Capsule", rgb(look["shoes"]), [0.0, -0.04, 0.05], [0.12, 0.05, 0.22])]
    seg = next((off for n, par, off in BONES if par == name), (0, -0.1, 0))
    length = sum(c * c for c in seg) ** 0.5
    width = PART_WIDTH.get(name, 0.12)
    if name.endswith("Hand"):
        width = 0.13  # chunky fists
    out = [{"name": name + "Mesh",
            "transform": {"position": [round(c * 0.5, 4) for c in seg],
                          "scale": [width, round(max(length, width) * 0.5, 4), width]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
                           {"type": "MeshRenderer", "fields": {"color": colour_of(look, name)}}]}]
    if name == "Chest":
        out += chest_gear(look)
    return out


# Limb volumes 1 to 3 (right hand, left hand, right foot) are switched off while the enemy lies on the
# ground; 4 to 6 (left foot and both shins) stay on until death. The foot volumes end above the sole:
# a volume resting on the street would report its contact with the ground every physics step.
LIMBS = {"RightHand": [("RightHandVolume", "Hand", "limb1", (0.16, 0.16, 0.16), (0, 0, 0))],
         "LeftHand": [("LeftHandVolume", "Hand", "limb2", (0.16, 0.16, 0.16), (0, 0, 0))],
         "RightFoot": [("RightLegVolume", "Leg", "limb3", (0.2, 0.12, 0.3), (0, 0.04, 0.05))],
         "LeftFoot": [("LeftLegVolume", "Leg", "limb4", (0.2, 0.12, 0.3), (0, 0.04, 0.05))],
         "RightLowerLeg": [("RightShinVolume", "Leg", "limb5", (0.14, 0.3, 0.14), (0, -0.2, 0))],
         "LeftLowerLeg": [("LeftShinVolume", "Leg", "limb6", (0.14, 0.3, 0.14), (0, -0.2, 0))]}


def skeleton(look):
    nodes = {}
    for name, parent, offset in BONES:
        nodes[name] = {"name": name, "transform": {"position": list(offset)}, "children": part(look, name)}
        for vname, tag, ident, size, centre in LIMBS.get(name, []):
            nodes[name]["children"].append(trigger(vname, tag, ident, size, centre))
        if parent:
            nodes[parent]["children"].append(nodes[name])
    return nodes["Hips"]


# Where a landed hero punch or kick shows its flash on this enemy (front of the chest and belly).
EFFECT_POINTS = [("RightHandEffect", [-0.12, 1.45, 0.3]), ("LeftHandEffect", [0.12, 1.45, 0.3]),
                 ("RightLegEffect", [0.0, 1.05, 0.3])]

# Scene values of a fight; levels override them per instance.
THUG_VALUES = {"MaxHitsTaken": 2, "TimeForEnemyPunchAttck": 1.8, "TimeForEnemyKickAttck": 1.6,
               "TimeForEnemyAttckWhenIdle1": 1.5, "RandmNoOfAtckHands": 5, "RandmNoOfAtckLegs": 5,
               "HealthOfTheEnemy": 60, "RandomNumForPunchOrKick": 4, "TimeToMakePlayerRangeTrue": 2}
KIND_VALUES = {
    "EnemyController": {"StaminaOfTheEnemy": 4, "ToToWaitIdle": 2,
                        **{f"ColliderObj{i}": f"#limb{i}" for i in range(1, 7)}},
    "EnemyController1": {"RandomNumForAthOrRun": 6},
}
BOSS_VALUES = {"HealthOfTheEnemy": 150, "StaminaOfTheEnemy": 7, "MaxHitsTaken": 3, "TimeForEnemyPunchAttck": 2.4}


def enemy(look_name, kind, extra_values=None):
    look = LOOKS[look_name]
    values = {"navmesh": "#enemy", **THUG_VALUES, **KIND_VALUES[kind], **(extra_values or {})}
    b = look["build"]
    return {
        "id": "enemy", "name": "Enemy", "layer": "Enemy", "transform": {"scale": [b, b, b]},
        "components": [
            {"type": "Rigidbody", "fields": {"mass": 400, "isKinematic": True, "constraints": 126}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}},
            {"type": "Animator", "fields": {"controller": "EnemyAnimator"}},
            {"type": "NavMeshAgent", "fields": {"speed": 3.5, "angularSpeed": 540, "acceleration": 14,
                                                "stoppingDistance": 0.7, "radius": 0.35, "height": 1.8}},
            {"type": kind, "fields": values},
        ],
        "children": [skeleton(look)] + [{"name": n, "transform": {"position": p}} for n, p in EFFECT_POINTS],
    }


def hit_flash():
    # A white star burst: a bright core and four rays, gone in a quarter of a second. Boxes only: a fight
    # spawns many, and a box is the cheapest part to build.
    rays = [mesh(f"Ray{i}", "Cube", rgb("#FFF6C8"), [0, 0, 0], [0.55, 0.07, 0.07], [0, 0, a])
            for i, a in enumerate((0, 45, 90, 135))]
    return {"name": "HitEffect1Flash", "components": [{"type": "FlashBurst", "fields": {"lifetime": 0.25,
                                                                                         "size": 1.0}}],
            "children": [mesh("Core", "Cube", WHITE, [0, 0, 0], [0.2, 0.2, 0.2], [45, 45, 0])] + rays}


def smoke():
    puffs = [mesh(f"Puff{i}", "Sphere", rgb(c, 0.75), p, [s, s, s])
             for i, (p, s, c) in enumerate((([0, 0.2, 0], 0.6, "#5E5E5E"), ([0.15, 0.6, 0.05], 0.5, "#7A7A7A"),
                                            ([-0.1, 1.0, -0.05], 0.42, "#959595"), ([0.05, 1.35, 0], 0.3, "#B0B0B0")))]
    return {"name": "Smoke", "children": puffs}


def bullet():
    return {"name": "Bullet", "components": [
        {"type": "Rigidbody", "fields": {"mass": 0.05, "isKinematic": True, "useGravity": False}},
        {"type": "SphereCollider", "fields": {"radius": 0.1}},
        {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
        {"type": "MeshRenderer", "fields": {"color": rgb("#FFC928")}},
        {"type": "InstantiateBullet"}], "transform": {"scale": [0.2, 0.2, 0.2]}}


def radar_marker():
    # A flat red disc seen from above by the mini-map camera.
    return {"name": "RadarMarker", "layer": "EnemyIcon", "transform": {"scale": [2.2, 0.05, 2.2]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
                           {"type": "MeshRenderer", "fields": {"color": rgb("#E53935"), "castShadows": False,
                                                               "receiveShadows": False}}]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    out = f"{assets}/prefabs/enemies"
    write(f"{out}/StreetThug.json", enemy("StreetThug", "EnemyController"))
    write(f"{out}/RedShirtThug.json", enemy("RedShirtThug", "EnemyController"))
    write(f"{out}/Assistant.json", enemy("Assistant", "EnemyController", {"HealthOfTheEnemy": 90}))
    write(f"{out}/Boss.json", enemy("Boss", "EnemyController", BOSS_VALUES))
    write(f"{out}/HoodedThug.json", enemy("HoodedThug", "EnemyController1"))
    write(f"{out}/HitEffect1Flash.json", hit_flash())
    write(f"{out}/Smoke.json", smoke())
    write(f"{out}/Bullet.json", bullet())
    write(f"{out}/RadarMarker.json", radar_marker())


if __name__ == "__main__":
    main()
