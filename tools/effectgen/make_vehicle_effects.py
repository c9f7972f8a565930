# Writes the vehicle effect prefabs (run from the repository root): "Explosion", "CarExplosion",
# "RoadCrack", "Oildrum" in assets/prefabs/effects and the destructible car in assets/prefabs/traffic.
# Shapes are primitives; the names of the parts the game code looks up are kept in docs/vehicles.md.
import json
import math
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

FLASH, YELLOW, ORANGE, RED = rgb("#FFFFFF", 0.9), rgb("#FFC928"), rgb("#F39C12"), rgb("#E53935")
SMOKE = [rgb("#5E5E5E", 0.8), rgb("#7A7A7A", 0.75), rgb("#959595", 0.7), rgb("#B0B0B0", 0.6)]
SCORCH, CHAR, CHAR_DARK = rgb("#1A1A1E"), rgb("#2E2B2A"), rgb("#1F1C1B")

def smoke_column(prefix, base_y, size, spread):
    puffs = []
    for i, colour in enumerate(SMOKE):
        s = size * (1.0 + 0.35 * i)
        x = spread * math.sin(i * 2.1)
        z = spread * math.cos(i * 1.7)
        puffs.append(part(f"{prefix}{i}", "Sphere", (x, base_y + i * size * 0.9, z), (s, s * 0.85, s), colour))
    return puffs

def fire(prefix, base_y, size):
    return [part(f"{prefix}Core", "Sphere", (0, base_y, 0), (size * 0.6,) * 3, YELLOW),
            part(f"{prefix}Ball", "Sphere", (0, base_y + size * 0.15, 0), (size, size * 0.9, size), ORANGE),
            part(f"{prefix}Tongue", "Sphere", (size * 0.25, base_y + size * 0.6, -size * 0.1),
                 (size * 0.5, size * 0.8, size * 0.5), RED)]

def scorch(size):
    return part("Scorch", "Cylinder", (0, 0.02, 0), (size, 0.01, size), SCORCH)

def blast(**fields):
    return comp("ExplosionBlast", **fields)

# A free-standing explosion: flash, fireball, smoke and a scorch mark; pushes what is near.
explosion = {
    "name": "Explosion",
    "components": [blast(force=600, radius=5, upwardsModifier=1, flashSeconds=0.25)],
    "children": [part("Flash", "Sphere", (0, 0.8, 0), (3, 3, 3), FLASH)] + fire("Fire", 0.8, 1.8)
                + smoke_column("Smoke", 2.2, 0.9, 0.3) + [scorch(3)],
}

# What a destroyed car leaves: a charred wreck (solid), fire in its cabin and smoke rising, over a
# scorch mark. It hangs under the car, inactive, until the car's explosion sets it free.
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
    "active": False,
    "components": [blast(force=800, radius=6, upwardsModifier=1, flashSeconds=0.3)],
    "children": [wreck, part("Flash", "Sphere", (0, 1.0, 0), (4, 3, 5), FLASH)] + fire("Fire", 1.3, 2.2)
                + [part("FireFront", "Sphere", (0.3, 0.9, 1.4), (1.1, 1.3, 1.1), ORANGE),
                   part("FireRear", "Sphere", (-0.3, 0.8, -1.5), (0.9, 1.0, 0.9), RED)]
                + smoke_column("Smoke", 2.6, 1.0, 0.4) + [scorch(4.5)],
}

# Cracks in the asphalt, drawn in the effect's own XY plane: spawned turned by (90, 0, 0) it lies
# flat on the road with its thin side up.
def crack_lines():
    lines = []
    for i, (angle, length) in enumerate([(10, 1.4), (75, 1.1), (140, 1.6), (205, 1.2), (260, 1.5), (320, 1.0)]):
        a = math.radians(angle)
        lines.append(part(f"Crack{i}", "Cube", (math.cos(a) * length / 2, math.sin(a) * length / 2, 0),
                          (length, 0.09, 0.02), SCORCH, rot=(0, 0, angle)))
    return lines

road_crack = {
    "name": "RoadCrack",
    "children": [part("Pit", "Cylinder", (0, 0, 0), (1.1, 0.01, 1.1), rgb("#23252B"), rot=(90, 0, 0))]
                + crack_lines(),
}

# An oil drum prop: a heavy, liftable barrel with its own explosion for when it is thrown.
oildrum = {
    "name": "Oildrum",
    "tag": "LiftableObj",
    "components": [comp("Rigidbody", mass=80), comp("CapsuleCollider", radius=0.3, height=0.9, center=[0, 0.45, 0])],
    "children": [
        part("Drum", "Cylinder", (0, 0.45, 0), (0.6, 0.45, 0.6), rgb("#C0392B")),
        part("HoopTop", "Cylinder", (0, 0.75, 0), (0.62, 0.02, 0.62), rgb("#7F8C8D")),
        part("HoopBottom", "Cylinder", (0, 0.15, 0), (0.62, 0.02, 0.62), rgb("#7F8C8D")),
        dict(explosion, name="Explosion1", active=False),
    ],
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
        dict(car_explosion, id="explosion"),
    ],
}

def write(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")

write("assets/prefabs/effects/Explosion.json", explosion)
write("assets/prefabs/effects/CarExplosion.json", car_explosion)
write("assets/prefabs/effects/RoadCrack.json", road_crack)
write("assets/prefabs/effects/Oildrum.json", oildrum)
write("assets/prefabs/traffic/DestructibleCar.json", destructible_car)
