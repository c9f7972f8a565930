#!/usr/bin/env python3
"""Writes the street traffic and the shared city prefabs from the generated models (tools/modelgen):
assets/prefabs/traffic/{PatrolCar,Taxi,PoliceCar,Truck}.json, assets/prefabs/city/Helicopter.json and the
buildings, road pieces and street furniture under assets/prefabs/city/. Sizes and pivots: docs/art.md.

Deterministic. Run from the repository root:
    python3 tools/modelgen/make_prefabs.py [assets-dir]
"""
import json
import os
import sys

WHITE = [1, 1, 1, 1]


def rgb(hexcode):
    return [round(int(hexcode[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [1]


def part(name, mesh, color=WHITE, position=(0, 0, 0), rotation=None, scale=None, components=()):
    transform = {"position": list(position)}
    if rotation:
        transform["rotation"] = list(rotation)
    if scale:
        transform["scale"] = list(scale)
    return {"name": name, "transform": transform,
            "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                           {"type": "MeshRenderer", "fields": {"color": color}}] + list(components)}


def box(size, center):
    return {"type": "BoxCollider", "fields": {"size": list(size), "center": list(center)}}


def wheels(positions, scale, speed):
    """Wheels turn about X by `speed` degrees a frame (RotateTyre), front ones first."""
    names = {(1, 1): "WheelFR", (-1, 1): "WheelFL", (1, -1): "WheelRR", (-1, -1): "WheelRL"}
    out = []
    for i, (x, y, z) in enumerate(positions):
        name = names[(1 if x > 0 else -1, 1 if z > 0 else -1)]
        if i >= 4:
            name += "2"
        out.append(part(name, "Wheel", position=(x, y, z), scale=(scale, scale, scale) if scale != 1 else None,
                        components=[{"type": "RotateTyre", "fields": {"Speed": speed}}]))
    return out


# Cars: 2 wide, 4.2 long, 1.55 high; wheels of radius 0.34 turning 17 degrees a frame, which rolls them at
# the patrol speed of 6 m/s at 60 frames a second.
CAR_WHEELS = [(0.85, 0.34, 1.35), (-0.85, 0.34, 1.35), (0.85, 0.34, -1.35), (-0.85, 0.34, -1.35)]


def car(name, paint, trim):
    return {"name": name, "tag": "CarObj", "layer": "Vehicle",
            "components": [{"type": "Rigidbody", "fields": {"mass": 1000, "isKinematic": False}},
                           box((2, 1.4, 4.2), (0, 0.7, 0)),
                           {"type": "MoveChar", "fields": {"SpeedToMove": 6, "AmountOfLength": 8}}],
            "children": [part("CarBody", "SedanShell", paint), part("CarTrim", trim)] + wheels(CAR_WHEELS, 1, 17)}


def truck():
    at = [(1.05, 0.49, 2.6), (-1.05, 0.49, 2.6), (1.05, 0.49, -1.6), (-1.05, 0.49, -1.6),
          (1.05, 0.49, -2.75), (-1.05, 0.49, -2.75)]
    return {"name": "Truck", "tag": "CarObj", "layer": "Vehicle",
            "components": [{"type": "Rigidbody", "fields": {"mass": 6000, "isKinematic": False}},
                           box((2.4, 3.3, 7.2), (0, 1.65, 0)),
                           {"type": "MoveChar", "fields": {"SpeedToMove": 5, "AmountOfLength": 10}}],
            "children": [part("TruckCab", "TruckCab", rgb("1E5BD8")), part("TruckTrim", "TruckTrim")]
            + wheels(at, 1.45, 10)}


def helicopter():
    """Hovers where the level puts it (kinematic); the main rotor is rolled so its X axis, about which
    Rotate turns it, points up."""
    return {"name": "Helicopter", "layer": "Vehicle",
            "components": [{"type": "Rigidbody", "fields": {"mass": 2500, "isKinematic": True}},
                           box((2.0, 2.6, 9.0), (0, 1.3, -1.6))],
            "children": [part("HeliBody", "HeliBody", rgb("E53935")), part("HeliTrim", "HeliTrim"),
                         part("MainRotor", "RotorMain", position=(0, 2.6, 0.2), rotation=(0, 0, 90),
                              components=[{"type": "Rotate", "fields": {"Speed": 720}}]),
                         part("TailRotor", "RotorTail", position=(0.16, 2.1, -5.0),
                              components=[{"type": "Rotate", "fields": {"Speed": 1440}}])]}


def static(name, mesh, collider, tag=None):
    obj = {"name": name}
    if tag:
        obj["tag"] = tag
    obj["components"] = [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                         {"type": "MeshRenderer", "fields": {"color": WHITE}}, box(*collider)]
    return obj


# Buildings: width (X), floors of 3 m, depth (Z); pivot in the middle of the footprint, front +Z.
BUILDINGS = {"BuildingShop": (10, 9.8, 10), "BuildingApartment": (12, 21, 10), "BuildingOffice": (14, 30, 14),
             "BuildingTower": (12, 48.3, 12)}
ROADS = {"RoadStraight": ((10, 0.1, 10), (0, -0.05, 0)), "RoadCrossing": ((10, 0.1, 10), (0, -0.05, 0)),
         "RoadJunction": ((10, 0.1, 10), (0, -0.05, 0)), "Pavement": ((3, 0.15, 10), (0, 0.075, 0))}
# Street furniture: (collider, tag). Lamps can be knocked over; the rest are kicked and lifted.
PROPS = {"Lamp": (((0.4, 5.2, 0.4), (0, 2.6, 0)), "Lamp"),
         "Hydrant": (((0.5, 0.8, 0.5), (0, 0.4, 0)), "LiftableStreetProp"),
         "Drum": (((0.62, 0.92, 0.62), (0, 0.46, 0)), "LiftableStreetProp"),
         "Bench": (((1.8, 0.9, 0.55), (0, 0.45, -0.05)), "LiftableStreetProp"),
         "Tree": (((1.2, 2.8, 1.2), (0, 1.4, 0)), None)}


def prefabs():
    out = {"traffic/PatrolCar": car("PatrolCar", rgb("E53935"), "SedanTrim"),
           "traffic/Taxi": car("Taxi", rgb("FFC928"), "TaxiTrim"),
           "traffic/PoliceCar": car("PoliceCar", rgb("F5F5F5"), "PoliceTrim"),
           "traffic/Truck": truck(),
           "city/Helicopter": helicopter()}
    for name, (w, h, d) in BUILDINGS.items():
        out["city/" + name] = static(name, name, ((w, h, d), (0, h / 2, 0)))
    for name, collider in ROADS.items():
        out["city/" + name] = static(name, name, collider)
    for name, (collider, tag) in PROPS.items():
        out["city/" + name] = static(name, name, collider, tag)
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    for path, data in prefabs().items():
        file = f"{assets}/prefabs/{path}.json"
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
