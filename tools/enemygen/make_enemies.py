#!/usr/bin/env python3
"""Writes the enemy prefabs (four looks of the melee thug, the older second kind) and the effects
and markers they use, as jointed figures on the humanoid rig's bones, built of the generated models
(tools/modelgen): the heroes' limbs, head, torso, fists and boots, and each look's face, hair or hood
and costume.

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


def mesh(name, shape, colour, position, scale=None, rotation=None):
    t = {"position": position}
    if scale:
        t["scale"] = scale
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t,
            "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                           {"type": "MeshRenderer", "fields": {"color": colour}}]}


def trigger(name, tag, ident, size, centre=(0, 0, 0)):
    return {"id": ident, "name": name, "tag": tag, "layer": "Enemy", "transform": {"position": [0, 0, 0]},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": list(size),
                                                               "center": list(centre)}}]}


SKINS = {"light": rgb("#F2CCA6"), "medium": rgb("#C98E63"), "dark": rgb("#7A4E33"), "tan": rgb("#B07A52")}
WHITE = [1, 1, 1, 1]

# Each look: what the torso, sleeves, forearms, hands, hips and legs, and shoes wear, and the parts
# (object name, generated model, colour) worn on the head, on the chest and on the hips. Faces and
# shades carry their own colours and keep a white renderer.
LOOKS = {
    "StreetThug": {"skin": "medium", "torso": "#6D5A4B", "forearm": "#6D5A4B", "hands": None,
                   "legs": "#4E5A65", "shoes": "#2B2B2B", "build": 1.0,
                   "head": [("Face", "FaceScowl", None), ("Beanie", "Beanie", "#2B2B2B"),
                            ("Stubble", "Stubble", "#8E6244")],
                   "chest": [("Shirt", "JacketShirt", "#7F8C8D"), ("Lapels", "JacketLapels", "#4A3C31"),
                             ("Collar", "PoppedCollar", "#4A3C31")]},
    "RedShirtThug": {"skin": "dark", "torso": "#C0392B", "forearm": None, "hands": None,
                     "legs": "#7F8C8D", "shoes": "#3A2E26", "build": 1.04,
                     "head": [("Face", "FaceSneer", None), ("Hair", "HairFlatTop", "#141414"),
                              ("Shades", "Shades", None), ("Goatee", "Goatee", "#141414")],
                     "chest": [("Collar", "ShirtCollar", "#962D22"), ("Buttons", "ShirtButtons", "#F5F5F5")]},
    "Assistant": {"skin": "light", "torso": "#7F8C8D", "forearm": "#7F8C8D", "hands": None,
                  "legs": "#7F8C8D", "shoes": "#1A1A1E", "build": 1.0,
                  "head": [("Face", "FaceSneer", None), ("Hair", "HairSlick", "#2A1E17"), ("Shades", "Shades", None)],
                  "chest": [("Shirt", "SuitShirt", "#F5F5F5"), ("Collar", "ShirtCollar", "#F5F5F5"),
                            ("Tie", "Tie", "#C0392B"), ("Lapels", "SuitLapels", "#5F6B6C")]},
    "Boss": {"skin": "light", "torso": "#1C1C21", "forearm": "#1C1C21", "hands": "#C0392B",
             "legs": "#1C1C21", "shoes": "#C0392B", "build": 1.14,
             "head": [("Face", "FaceBoss", None)],
             "chest": [("Shirt", "CoatShirt", "#7B1D17"), ("Lapels", "CoatLapels", "#C0392B"),
                       ("Collar", "PoppedCollar", "#C0392B"), ("Chain", "Chain", "#FFC928")],
             "hips": [("CoatTails", "CoatTails", "#1C1C21")]},
    "HoodedThug": {"skin": "tan", "torso": "#4E5A65", "forearm": "#4E5A65", "hands": None,
                   "legs": "#6D5A4B", "shoes": "#2B2B2B", "build": 0.98,
                   "head": [("Face", "FaceScowl", None), ("Hood", "Hood", "#4E5A65")],
                   "chest": [("Pocket", "HoodiePocket", "#3F4952"), ("Drawstrings", "Drawstrings", "#D7CCC8")]},
}

# Parts with a shape of their own, modelled at full size (scale 1) around the part's centre; the rest
# are the unit "Limb", in the engine capsule's frame.
SHAPED = {"Head": "Head", "Chest": "Torso", "LeftHand": "Fist", "RightHand": "Fist", "LeftFoot": "Boot",
          "RightFoot": "Boot"}
WORN_ON = {"Head": "head", "Chest": "chest"}
# Parts not centred on the bone's segment: the head over its bone, the feet forward of the ankle.
CENTRES = {"Head": [0, 0.1, 0], "LeftFoot": [0.0, -0.04, 0.05], "RightFoot": [0.0, -0.04, 0.05]}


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
    if bone.endswith("Foot"):
        return rgb(look["shoes"])
    return rgb(look["legs"])  # hips and legs


def worn(parts):
    return [mesh(name, model, rgb(colour) if colour else WHITE, [0, 0, 0]) for name, model, colour in parts]


def part(look, name):
    if name in CENTRES:
        centre = CENTRES[name]
    else:
        seg = next((off for n, par, off in BONES if par == name), (0, -0.1, 0))
        centre = [round(c * 0.5, 4) for c in seg]
    if name in SHAPED:
        out = mesh(name + "Mesh", SHAPED[name], colour_of(look, name), centre, [1, 1, 1])
        if name in WORN_ON:
            out["children"] = worn(look.get(WORN_ON[name], []))
        return [out]
    length = sum(c * c for c in seg) ** 0.5
    width = PART_WIDTH.get(name, 0.12)
    scale = [width, round(max(length, width) * 0.5, 4), width]
    # The hips' parts (a coat's skirt) ride on the bone: the hips' limb part is squashed.
    return [mesh(name + "Mesh", "Limb", colour_of(look, name), centre, scale)] + \
        (worn(look.get("hips", [])) if name == "Hips" else [])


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
    write(f"{out}/Bullet.json", bullet())
    write(f"{out}/RadarMarker.json", radar_marker())


if __name__ == "__main__":
    main()
