# Writes the car's explosion "CarExplosion" (assets/prefabs/effects) and the destructible car
# (assets/prefabs/traffic), run from the repository root. The blast and the fire in it are the particle
# effects "Explosion" and "WreckFire"; the wreck, flash and scorch are primitives. The names of the
# parts the game code looks up are kept in docs/vehicles.md.
import json
import os

def rgb(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]

def comp(t, **fields):
    return {"type": t, "fields": fields}

def part(name, mesh, pos, scale, colour, rot=(0, 0, 0), comps=(), **extra):
    o = {"name": name, "transform": {"position": list(pos), "rotation": list(rot), "scale": list(scale)},
         "components": [comp("MeshFilter", mesh=mesh), comp("MeshRenderer", color=colour)] + list(comps)}
    o.update(extra)
    return o

FLASH = rgb("#FFFFFF", 0.9)
SCORCH, CHAR, CHAR_DARK = rgb("#1A1A1E"), rgb("#2E2B2A"), rgb("#1F1C1B")

def scorch(size):
    return part("Scorch", "Cylinder", (0, 0.02, 0), (size, 0.01, size), SCORCH)

def blast(**fields):
    return comp("ExplosionBlast", **fields)

# What a destroyed car leaves: a charred wreck (solid), fire in its cabin and smoke rising, over a
# scorch mark. Under the destructible car it hangs inactive until the car's explosion sets it free.
wreck = {
    "name": "Wreck",
    "components": [comp("BoxCollider", size=[2.0, 1.0, 4.0], center=[0, 0.5, 0])],
    "children": [
        part("WreckBody", "Cube", (0, 0.35, 0), (2.0, 0.55, 4.0), CHAR, rot=(2, 0, -3)),
        part("WreckCabin", "Cube", (0, 0.8, -0.3), (1.6, 0.45, 2.0), CHAR_DARK, rot=(4, 3, -6)),
        part("WreckWheelFL", "Cylinder", (0.95, 0.3, 1.3), (0.6, 0.12, 0.6), CHAR_DARK, rot=(0, 0, 90)),
        part("WreckWheelFR", "Cylinder", (-0.95, 0.3, 1.3), (0.6, 0.12, 0.6), CHAR_DARK, rot=(0, 0, 90)),
        part("WreckWheelRL", "Cylinder", (0.95, 0.3, -1.3), (0.6, 0.12, 0.6), CHAR_DARK, rot=(0, 0, 90)),
    ],
}
car_explosion = {
    "name": "CarExplosion",
    "components": [blast(force=800, radius=6, upwardsModifier=1, flashSeconds=0.3)],
    "children": [wreck, part("Flash", "Sphere", (0, 1.0, 0), (4, 3, 5), FLASH),
                 {"prefab": "Explosion", "name": "Blast", "transform": {"position": [0, 1.0, 0]}},
                 {"prefab": "WreckFire", "name": "Fire", "transform": {"position": [0, 0.9, 0]}},
                 {"prefab": "WreckFire", "name": "FireFront",
                  "transform": {"position": [0.3, 0.7, 1.4], "scale": [0.7, 0.7, 0.7]}},
                 scorch(4.5)],
}

# A destructible car. Its body parts are spheres (hundreds of vertices each) so that dents show;
# the explosion under it is its Level3CarExplosion.
def wheel(name, x, z):
    return part(name, "Cylinder", (x, 0.4, z), (0.8, 0.12, 0.8), rgb("#141B33"), rot=(0, 0, 90))

destructible_car = {
    "name": "DestructibleCar",
    "tag": "CarObj",
    "layer": "Vehicle",
    "components": [
        comp("Rigidbody", mass=1000),
        comp("BoxCollider", size=[2.0, 1.5, 4.2], center=[0, 0.8, 0]),
        comp("VehicleDamageCount", DamageCount=100, Level3CarExplosion="#explosion"),
        comp("DamaeController", damageRadius=0.15),
    ],
    "children": [
        part("CarBody", "Sphere", (0, 0.85, 0), (2.0, 1.0, 4.2), rgb("#1E5BD8")),
        part("CarCabin", "Sphere", (0, 1.3, -0.3), (1.6, 0.85, 2.3), rgb("#2B3A66")),
        part("HeadlightL", "Sphere", (0.55, 0.9, 2.0), (0.3, 0.2, 0.12), rgb("#FFC928")),
        part("HeadlightR", "Sphere", (-0.55, 0.9, 2.0), (0.3, 0.2, 0.12), rgb("#FFC928")),
        wheel("WheelFL", 0.88, 1.3), wheel("WheelFR", -0.88, 1.3),
        wheel("WheelRL", 0.88, -1.3), wheel("WheelRR", -0.88, -1.3),
        dict(car_explosion, id="explosion", active=False),
    ],
}

def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")

write("assets/prefabs/effects/CarExplosion.json", car_explosion)
write("assets/prefabs/traffic/DestructibleCar.json", destructible_car)
