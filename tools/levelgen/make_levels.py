# Writes the shipped level scenes (assets/scenes/IntroLevel, Level1..Level20, AssistantLevel1..4,
# BossLevel) and tools/levelgen/task_texts.tsv. Every level is a district of one city: the same
# street kit, the hero, the HUD, the opening fly-over, the radar and the play-area guard, plus the
# level's own row below (enemies, targets, key and destination). Deterministic: run it again and
# the files come out byte for byte the same.
#
#   python3 tools/levelgen/make_levels.py            (from the repository root)
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

HALF_WIDTH = 8.0  # the street's walls: road 10 m and two 3 m pavements
HERO_CHARS = 9


# --- small writers ---------------------------------------------------------------------------

def comp(t, enabled=None, **fields):
    c = {"type": t, "fields": {k: v for k, v in fields.items() if v is not None}}
    if enabled is not None:
        c["enabled"] = enabled
    return c


def obj(name, pos=(0, 0, 0), comps=(), rot=None, scale=None, children=None, **extra):
    t = {"position": [round(v, 3) for v in pos]}
    if rot is not None:
        t["rotation"] = list(rot)
    if scale is not None:
        t["scale"] = list(scale)
    o = {"name": name, "transform": t, "components": list(comps)}
    if children:
        o["children"] = children
    o.update(extra)
    return o


def prefab(kind, name, pos, rot=None, ident=None, **extra):
    o = {"prefab": kind, "name": name, "transform": {"position": [round(v, 3) for v in pos]}}
    if rot is not None:
        o["transform"]["rotation"] = list(rot)
    if ident:
        o["id"] = ident
    o.update(extra)
    return o


def look(name, pos, scale, colour, mesh="Cube", shadows=True):
    return obj(name, pos, [comp("MeshFilter", mesh=mesh),
                           comp("MeshRenderer", color=colour, castShadows=shadows)], scale=scale)


def rgb(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]


def ui(name, anchor, pos, size, comps=(), children=None, active=True, ident=None):
    rect = comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))
    o = {"name": name, "layer": "UI", "components": [rect] + list(comps)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if ident:
        o["id"] = ident
    return o


# The fixed texts of the levels' own screen parts, keyed for the translation table (written to
# ui_texts of this folder, which the table build takes in); a label shows its row's language.
LABEL_TEXTS = {
    "TASK 1": ("LevelTask1", "MISIÓN 1", "TÂCHE 1", "AUFGABE 1"),
    "TASK 2": ("LevelTask2", "MISIÓN 2", "TÂCHE 2", "AUFGABE 2"),
    "TASK 1 DONE": ("LevelTask1Done", "MISIÓN 1 HECHA", "TÂCHE 1 FAITE", "AUFG. 1 FERTIG"),
    "TASK 2 DONE": ("LevelTask2Done", "MISIÓN 2 HECHA", "TÂCHE 2 FAITE", "AUFG. 2 FERTIG"),
    "Loading...": ("LevelLoading", "Cargando...", "Chargement...", "Lädt..."),
    "LET'S PLAY": ("LevelLetsPlay", "¡A JUGAR!", "C'EST PARTI", "LOS GEHT'S"),
    "FIGHT!": ("LevelFight", "¡LUCHA!", "COMBATS !", "KÄMPFE!"),
    "OK": ("LevelOk", "OK", "OK", "OK"),
    "JUMP": ("LevelJump", "SALTA", "SAUTE", "SPRINGEN"),
    "LIFT": ("LevelLift", "ALZA", "SOULÈVE", "HEBEN"),
    "LIFT IT": ("LevelLiftIt", "¡ALZA!", "SOULÈVE !", "HEB ES!"),
    "THROW IT": ("LevelThrowIt", "¡LÁNZALO!", "LANCE-LE !", "WIRF ES!"),
    "Drums block the street! Tap OK, then JUMP to leap over them.":
        ("LevelJumpLesson", "¡Unos bidones cortan la calle! Toca OK y luego SALTO para saltarlos.",
         "Des bidons bloquent la rue ! Touche OK, puis SAUT pour les franchir.",
         "Fässer versperren die Straße! Tippe auf OK, dann auf SPRUNG, um darüber zu springen."),
    "Walk up to a drum. When the LIFT button shows, tap it.":
        ("LevelLiftLesson", "Acércate a un bidón. Cuando aparezca el botón ALZAR, tócalo.",
         "Approche-toi d'un bidon. Quand le bouton SOULEVER apparaît, touche-le.",
         "Geh zu einem Fass. Wenn der Knopf HEBEN erscheint, tippe darauf."),
    "The 3 thugs are down and the key has appeared. Take it, then reach the green destination.":
        ("Level1FirstTaskDone", "Los 3 matones han caído y ha aparecido la llave. Cógela y llega al destino verde.",
         "Les 3 voyous sont à terre et la clé est apparue. Prends-la, puis rejoins la destination verte.",
         "Die 3 Schläger liegen am Boden und der Schlüssel ist erschienen. Nimm ihn und erreiche das grüne Ziel."),
    "Tap LIFT to raise the drum over your head.":
        ("LevelLiftHint", "Toca ALZAR para levantar el bidón sobre tu cabeza.",
         "Touche SOULEVER pour lever le bidon au-dessus de ta tête.",
         "Tippe auf HEBEN, um das Fass über den Kopf zu heben."),
    "Tap THROW to hurl the drum down the street.":
        ("LevelThrowHint", "Toca LANZAR para arrojar el bidón calle abajo.",
         "Touche LANCER pour jeter le bidon dans la rue.",
         "Tippe auf WERFEN, um das Fass die Straße hinunterzuschleudern."),
}


def label(name, text, size=26, colour=(1, 1, 1, 1), box=(0, 0, 1, 1)):
    comps = [comp("RectTransform", anchorMin=[box[0], box[1]], anchorMax=[box[2], box[3]], sizeDelta=[0, 0]),
             comp("Text", text=text, fontSize=size, color=list(colour), alignment=4, raycastTarget=False)]
    if text in LABEL_TEXTS:
        comps.append(comp("UITextObserver", key=LABEL_TEXTS[text][0]))
    return {"name": name, "layer": "UI", "components": comps}


def button(name, anchor, pos, size, target, component, text, colour, ident=None, active=True):
    return ui(name, anchor, pos, size,
              [comp("Image", color=colour), comp("Button", target=target, component=component, method="ButtonActions")],
              [label(name + "Label", text, 30)], active=active, ident=ident)


def panel(name, title, text, ident, closer=None):
    kids = [label(name + "Title", title, 30, rgb("#FFC928"), (0.05, 0.62, 0.95, 0.95)),
            label(name + "Text", text, 24, box=(0.05, 0.2, 0.95, 0.62))]
    if closer:
        kids.append(closer)
    return ui(name, (0.5, 1), (0, -120), (560, 180), [comp("Image", color=[0.08, 0.1, 0.2, 0.88])], kids,
              active=False, ident=ident)


# --- the city ----------------------------------------------------------------------------------

BUILDINGS = [("BuildingShop", 10, 10), ("BuildingApartment", 12, 10), ("BuildingOffice", 14, 14),
             ("BuildingTower", 12, 12)]  # prefab, width along the street, depth
TINTS = ["#FFFFFF", "#F3E3D3", "#E3ECF5", "#F5E6C8", "#E8DCEB", "#DDEEDD", "#F7D9CF"]
PARKED = ["Taxi", "PoliceCar", "PatrolCar"]

LIGHTS = {
    "day": {"sky": "#8EC5F0", "fog": "#B9D7EE", "ambient": "#8A93A8", "sun": "#FFF4E0", "intensity": 1.15,
            "angle": [48, -35, 0]},
    "dusk": {"sky": "#EE9E75", "fog": "#DB9580", "ambient": "#7E7190", "sun": "#FFD2A0", "intensity": 1.05,
             "angle": [26, -60, 0]},
    "night": {"sky": "#2A3358", "fog": "#343C62", "ambient": "#5A5F86", "sun": "#B9C6FF", "intensity": 0.8,
              "angle": [40, 30, 0]},
}


def street(d, rng):
    """Road tiles, pavements, buildings, lamps, trees and props of a straight district street
    from z 0 to d.length; the ends and sides are walled so the hero stays on it."""
    out = []
    tiles = d.length // 10
    for i in range(tiles):
        z = 5 + 10 * i
        kind = "RoadJunction" if i in d.junctions else "RoadCrossing" if i in d.crossings else "RoadStraight"
        out.append(prefab(kind, f"Road{i}", (0, 0, z), tag="Road"))
        out.append(prefab("Pavement", f"PavementL{i}", (-6.5, 0, z)))
        out.append(prefab("Pavement", f"PavementR{i}", (6.5, 0, z), [0, 180, 0]))
    for side, sign, yaw in (("L", -1, 90), ("R", 1, -90)):
        z, n = 0.0, 0
        while z < d.length:
            kind, width, depth = BUILDINGS[rng.randrange(len(BUILDINGS))]
            if z + width > d.length + 4:
                kind, width, depth = BUILDINGS[0]
            b = prefab(kind, f"Building{side}{n}", (sign * (HALF_WIDTH + 0.3 + depth / 2), 0, z + width / 2),
                       [0, yaw, 0])
            b["components"] = [comp("MeshRenderer", color=rgb(TINTS[rng.randrange(len(TINTS))]))]
            out.append(b)
            z += width + 1
            n += 1
    # The far end and the start end close the view with a row of buildings across the street.
    for end, zc, yaw in (("Far", d.length + 8, 180), ("Near", -8, 0)):
        for j, x in enumerate((-9, 4, 16)):
            kind, width, depth = BUILDINGS[(j + len(end)) % len(BUILDINGS)]
            b = prefab(kind, f"Building{end}{j}", (x - 3, 0, zc + (depth / 2 - 5) * (1 if yaw == 180 else -1)), [0, yaw, 0])
            b["components"] = [comp("MeshRenderer", color=rgb(TINTS[(j * 3 + d.length) % len(TINTS)]))]
            out.append(b)
    for i in range(0, d.length, 12):
        out.append(prefab("Lamp", f"LampL{i}", (-5.4, 0.15, i + 3), [0, 90, 0]))
        out.append(prefab("Lamp", f"LampR{i}", (5.4, 0.15, i + 9), [0, -90, 0]))
    for i in range(2, d.length - 4, 17):
        out.append(prefab("Tree", f"Tree{i}", (rng.choice((-7, 7)), 0.15, i + 4)))
    return out


def walls(d):
    """Invisible walls along the pavements' backs and across both ends."""
    half = d.length / 2
    rows = [("WallL", (-HALF_WIDTH - 0.3, 4, half), (0.6, 8, d.length + 2)),
            ("WallR", (HALF_WIDTH + 0.3, 4, half), (0.6, 8, d.length + 2)),
            ("WallNear", (0, 4, -0.3), (2 * HALF_WIDTH + 2, 8, 0.6)),
            ("WallFar", (0, 4, d.length + 0.3), (2 * HALF_WIDTH + 2, 8, 0.6))]
    return [obj(n, p, [comp("BoxCollider", size=list(s))]) for n, p, s in rows]


def street_props(d, rng):
    out = []
    spots = [(-6.6, 0.15), (6.6, 0.15)]
    for i in range(d.props):
        x, y = spots[i % 2]
        z = 8 + (d.length - 16) * (i + 0.5) / max(d.props, 1)
        kind = ("Drum", "Hydrant", "Bench", "Drum")[i % 4]
        rot = [0, 90 if x < 0 else -90, 0] if kind == "Bench" else None
        out.append(prefab(kind, f"{kind}{i}", (x + rng.uniform(-0.3, 0.3), y, round(z, 1)), rot))
    return out


def parked_cars(d, rng, spots):
    out = []
    for i, (x, z) in enumerate(spots):
        kind = PARKED[i % len(PARKED)]
        out.append(prefab(kind, f"Parked{kind}{i}", (x, 0, z), [0, 0 if x > 0 else 180, 0],
                          components=[comp("MoveChar", enabled=False)]))
    return out


def patrol(d, count):
    """Cars driving up and down the right lane (they turn at the street's ends)."""
    out = []
    for i in range(count):
        z = 20 + i * (d.length - 40) / max(count, 1)
        ident = f"patrol{i}"
        out.append(prefab(("PatrolCar", "Taxi")[i % 2], f"Patrol{i}", (2.5, 0, z),
                          components=[comp("MoveChar", MoveToPos=f"#{ident}front", MoveToBackPos=f"#{ident}back")]))
        out.append(obj(f"Patrol{i}Front", (2.5, 0, d.length - 6), id=f"{ident}front"))
        out.append(obj(f"Patrol{i}Back", (2.5, 0, 6), id=f"{ident}back"))
    return out


def environment(d):
    l = LIGHTS[d.light]
    return [obj("Directional Light", (0, 0, 0),
                [comp("Light", intensity=l["intensity"], color=rgb(l["sun"])[:3], shadows=True)], rot=l["angle"]),
            obj("Ground", (0, -0.5, d.length / 2), [comp("BoxCollider", size=[90, 1, d.length + 80])], layer="Ground"),
            obj("NavSettings", comps=[comp("NavMeshSettings", agentRadius=0.35, cellSize=0.25)])]


def settings(d):
    l = LIGHTS[d.light]
    return {"ambientLight": rgb(l["ambient"])[:3], "fog": True, "fogMode": "Linear", "fogColor": rgb(l["fog"])[:3],
            "fogStartDistance": 50, "fogEndDistance": 170, "shadowDistance": 70}


# --- the hero, cameras, HUD ----------------------------------------------------------------------

MAIN_MASK = -1 & ~(3 << 8) & ~(1 << 15)  # not the radar's layers nor the mini-map's


def hero(d, fields):
    wiring = dict(SaveMeObj="#hud/saveme", HudObj="#hud/mainbuttons", HealthObj="#hud/healthobj",
                  SuperPowerObj="#hud/superpowerobj", Level5TaskObj="#hud/level5task")
    wiring.update(fields)
    overrides = [{"path": f"Player[{i}]", "components": [comp("PlayerController", **wiring)]} for i in range(HERO_CHARS)]
    return prefab("Heroes", "Heroes", (0, 0, d.start), [0, 0, 0], ident="heroes", overrides=overrides)


def cameras(d, sky):
    """The fly-over rig starts high over the middle of the street looking ahead and pulls back and
    down to behind the hero, where the start button shows; the gameplay camera trails the hero."""
    target = (1.5, 3.2, d.start - 5.5)
    rig = obj("StartingCam", (0, 24, d.length * 0.55),
              [comp("Camera", fieldOfView=55, backgroundColor=sky, cullingMask=MAIN_MASK),
               comp("Rigidbody", isKinematic=True, useGravity=False),
               comp("SphereCollider", radius=0.5),
               comp("StartingCamMove", XPlus=True, TargetPosToMove="#camtarget", SpeedToMove=14,
                    LetsPlayBtn="#letsplay", MainButtonsObj="#hud/mainbuttons", StartingObj="#startingcam",
                    MainCam="#maincam", Enemyobj=d.first_enemy)],
              rot=[24, 0, 0], id="startingcam", tag="MainCamera")
    return [rig,
            obj("CamTarget", target, id="camtarget"),
            obj("CamMovePos", target, [comp("BoxCollider", isTrigger=True, size=[2, 2, 2])]),
            obj("Main Camera", (0, 2, d.start - 3),
                [comp("Camera", fieldOfView=60, backgroundColor=sky, cullingMask=MAIN_MASK),
                 comp("SmoothFollow", rotationDamping=3, heightDamping=2)],
                id="maincam", tag="MainCamera", active=False)]


def minimap_mask():
    """The HUD's own mini-map layers; the level adds the radar's."""
    with open(os.path.join(ROOT, "assets", "prefabs", "hud", "LevelHud.json"), encoding="utf-8") as f:
        rig = next(c for c in json.load(f)["children"] if c["name"] == "MiniMapRig")
    cam = next(c for c in rig["children"] if c["name"] == "MiniMapCamera")
    return next(c for c in cam["components"] if c["type"] == "Camera")["fields"]["cullingMask"]


def hud(d, task_text, show_task=True, intro=None):
    o = {"prefab": "LevelHud", "id": "hud", "name": "LevelHud", "overrides": [
        {"path": "HudCanvas", "components": [comp("TaskManager", ShowTask=show_task)]},
        # The task follows the chosen language: its row is keyed "Task" + the scene name.
        {"path": "HudCanvas/TaskPanel/TaskPanelText",
         "components": [comp("Text", text=task_text), comp("UITextObserver", key="Task" + d.scene)]},
        {"path": "HudCanvas/MainButtonsObj", "active": False},
        # The dark overlay dims; it must not swallow the taps meant for the buttons a lesson shows over it.
        {"path": "HudCanvas/BlackImg", "components": [comp("Image", raycastTarget=False)]},
        {"path": "MiniMapRig/MiniMapCamera", "components": [comp("Camera", cullingMask=minimap_mask() | (1 << 8))]},
    ]}
    if intro:
        o["overrides"].append({"path": "HudCanvas", "components": [comp("IntroHelpManager", enabled=True, **intro)]})
    return o


def loading_cover():
    """Covers the street until the scene has loaded; `Loading1` hides it then."""
    text = ui("LoadingCoverText", (0.5, 0.5), (0, 0), (600, 80), [], [label("LoadingCoverLabel", "Loading...", 40)],
              ident="loadingcovertext")
    return ui("LoadingCover", (0.5, 0.5), (0, 0), (1280, 720),
              [comp("Image", color=[0.05, 0.07, 0.14, 1], raycastTarget=False), comp("Loading1", loadingTxt="#loadingcovertext")],
              [text], ident="loadingcover")


def overlay(extra=()):
    """The level's own screen parts: the start button (low, clear of the task panel's OK), the task
    markers and any lesson panels."""
    markers = []
    # Under the health and power bars, clear of the road block's board at the top.
    for i, (lock, done) in enumerate((("lock1", "unlock1"), ("lock2", "unlock2")), 1):
        x = 105 + 180 * (i - 1)
        markers.append(ui(f"Task{i}Open", (0, 1), (x, -150), (170, 40), [comp("Image", color=[0.1, 0.1, 0.15, 0.7])],
                          [label(f"Task{i}OpenLabel", f"TASK {i}", 22, rgb("#B8B2A7"))], ident=lock))
        markers.append(ui(f"Task{i}Done", (0, 1), (x, -150), (170, 40), [comp("Image", color=rgb("#2EB872", 0.9))],
                          [label(f"Task{i}DoneLabel", f"TASK {i} DONE", 20)], active=False, ident=done))
    return obj("LevelCanvas", comps=[comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=1, sortingOrder=20),
                                      comp("RectTransform")],
               layer="UI",
               children=markers + [loading_cover(), button("LetsPlay", (0.5, 0.5), (0, -250), (300, 100), "#startingcam",
                                          "StartingCamMove", "LET'S PLAY", rgb("#E53935"), ident="letsplay",
                                          active=False)] + list(extra))


def radar(enemies):
    r = obj("Radar", comps=[comp("MiniMapFollow")])
    kids = []
    for i, e in enumerate(enemies, 1):
        kids.append({"id": f"aim{i}", "name": f"RadarAim{i}"})
        kids.append(obj(f"RadarTrack{i}", comps=[comp("MapEnemyPos", trackedObjects1=["#" + e], radarprefab1="RadarMarker",
                                                      SwitchDistance=14, HelpTransform=f"#aim{i}",
                                                      AiParentCar1="#" + e)]))
    r["children"] = kids
    return r


# --- key, destination, rules ---------------------------------------------------------------------

def key_at(pos, holder=True):
    key = obj("Key", (0, 1.1, 0) if holder else (pos[0], 1.1, pos[2]),
              [comp("BoxCollider", isTrigger=True, size=[1.6, 2.2, 1.6]), comp("MiniMapIcon", IconPrefab="MapIconKey")],
              id="key", tag="Key", active=False,
              children=[look("KeyBow", (0, 0.25, 0), (0.42, 0.42, 0.1), rgb("#FFC928"), "Cylinder"),
                        look("KeyStem", (0, -0.2, 0), (0.1, 0.6, 0.1), rgb("#FFC928")),
                        look("KeyBit", (0.1, -0.42, 0), (0.2, 0.1, 0.1), rgb("#FFC928"))])
    if not holder:
        return [key]
    return [obj("KeyHolder", pos, children=[key])]


def destination(pos):
    return obj("Destination", pos, [comp("BoxCollider", isTrigger=True, size=[4, 3, 4]),
                                    comp("MiniMapIcon", IconPrefab="MapIconDestination")],
               id="dest", tag="Destination", active=False,
               children=[look("DestPad", (0, -1.45, 0), (4, 0.05, 4), rgb("#2EB872", 0.85), "Cylinder", False),
                         look("DestBeacon", (0, 2.5, 0), (0.6, 4, 0.6), rgb("#7CFFB0", 0.35), "Cylinder", False)])


def game_manager(**fields):
    base = dict(DestObj="#dest", LockObj="#lock1", UnLockObj="#unlock1", LockObj2="#lock2", UnLockObj2="#unlock2")
    base.update(fields)
    return obj("GameManager", comps=[comp("GameManagerScript", **base)])


def guard(d):
    return obj("PlayArea", comps=[comp("PlayAreaGuard", AreaMin=[-HALF_WIDTH + 0.2, -3, 0.2],
                                       AreaMax=[HALF_WIDTH - 0.2, 60, d.length - 0.2], Margin=1.2, ReturnHeight=0.6)])


# --- enemies -------------------------------------------------------------------------------------
# Only the kinds with `EnemyController` stand in the levels: the rules, the duels and the leader
# count an enemy as beaten once that behaviour is gone, and the hooded kind neither counts itself
# nor carries it.

def strength(slot):
    """Health and hit strength of the level's ordinary enemies by its slot: never lower later."""
    return 60 + 4 * slot, round(2 + 0.1 * slot, 2)


def enemy(kind, ident, pos, slot, yaw=180, active=True, health=None, stamina=None):
    h, s = strength(slot)
    fields = dict(HealthOfTheEnemy=health or h, StaminaOfTheEnemy=stamina or s)
    e = prefab(kind, "Enemy", pos, [0, yaw, 0], ident=ident, components=[comp("EnemyController", **fields)])
    if not active:
        e["active"] = False
    return e


def wake(name, z, idents, width=2 * HALF_WIDTH):
    return obj(name, (0, 1, z), [comp("BoxCollider", isTrigger=True, size=[width, 2, 1.5]),
                                 comp("MakeEnemyActive", EnemyObjs=["#" + i for i in idents])], tag="ActiveEnemy")


def crowd(kinds, prefix, z, slot, count, spread=4.0, active=True):
    """`count` enemies in a loose row across the street at z."""
    out, ids = [], []
    for i in range(count):
        x = -spread + (2 * spread) * (i + 0.5) / count
        ident = f"{prefix}{i + 1}"
        out.append(enemy(kinds[i % len(kinds)], ident, (round(x, 2), 0, z + (i % 2) * 1.5), slot, active=active))
        ids.append(ident)
    return out, ids


# --- the districts -------------------------------------------------------------------------------

class District:
    def __init__(self, scene, slot, place, light, length=120, seed=0, start=8, props=10, junctions=(6,),
                 crossings=(2, 9), parked=(), patrols=1):
        self.scene, self.slot, self.place, self.light = scene, slot, place, light
        self.length, self.seed, self.start, self.props = length, seed, start, props
        self.junctions, self.crossings, self.parked, self.patrols = junctions, crossings, parked, patrols
        self.first_enemy = None


def build(d, task_text, content, hero_fields=None, show_task=True, intro=None, canvas_extra=(), engage_first=True):
    """content: objects and the enemy ids (for the radar); the first of them comes at the hero when
    play starts, unless the level opens with a face-off."""
    rng = random.Random(d.seed)
    objects, enemy_ids = content
    d.first_enemy = "#" + enemy_ids[0] if enemy_ids and engage_first else None
    sky = rgb(LIGHTS[d.light]["sky"])
    scene = environment(d) + street(d, rng) + walls(d) + street_props(d, rng) + parked_cars(d, rng, d.parked) \
        + patrol(d, d.patrols) + cameras(d, sky) \
        + [hero(d, hero_fields or {}), hud(d, task_text, show_task, intro), overlay(canvas_extra),
           prefab("SoundController", "SoundController", (0, 0, 0), ident="sound"), guard(d)] \
        + objects
    if enemy_ids:
        scene.append(radar(enemy_ids))
    return {"name": d.scene, "settings": settings(d), "objects": scene}


# Each level: its district and its content. Enemies are all named "Enemy"; their ids (used by the
# wiring) are e1, e2, ... per level.

def thugs_level(d, count, text, extra=(), waves=1, kinds=("StreetThug", "RedShirtThug", "StreetThug")):
    objs, ids = [], []
    per = [count // waves + (1 if i < count % waves else 0) for i in range(waves)]
    z = 34
    for w, n in enumerate(per, 1):
        o, i = crowd(kinds if w == 1 else kinds[::-1], f"w{w}e", z, d.slot, n)
        objs += o + [wake(f"WakeVolume{w}", z - 12, i)]
        ids += i
        z += 28
    return objs + list(extra), ids


def health_box(pos):
    return obj("HealthBox", pos, [comp("MeshFilter", mesh="Cube"), comp("MeshRenderer", color=rgb("#E53935")),
                                  comp("BoxCollider", isTrigger=True, size=[1.4, 1.4, 1.4]),
                                  comp("MiniMapIcon", IconPrefab="MapIconHealth")],
               scale=(0.7, 0.7, 0.7), tag="Health")


TEXTS = {}


def level(scene, english, es, fr, de):
    TEXTS["Task" + scene] = (english, es, fr, de)
    return english


def L_intro():
    d = District("IntroLevel", 0, "Harbour Steps", "day", length=90, seed=1, props=4, patrols=0, crossings=(3,), junctions=())
    text = level("IntroLevel", "Learn the hero's moves: walk, punch, jump over the drums, lift a drum and throw it.",
                 "Aprende los movimientos del héroe: camina, golpea, salta los bidones, levanta un bidón y lánzalo.",
                 "Apprends les gestes du héros : marche, frappe, saute par-dessus les bidons, soulève un bidon et lance-le.",
                 "Lerne die Züge des Helden: gehen, schlagen, über die Fässer springen, ein Fass heben und werfen.")
    first = enemy("StreetThug", "e1", (0, 0, 22), 0, health=40, stamina=1)
    second = enemy("StreetThug", "e2", (1.5, 0, 30), 0, active=False, health=40, stamina=1)
    drums = [prefab("Drum", f"LessonDrum{i}", (-3 + 1.1 * i, 0, 44), ident=("drum" if i == 2 else None)) for i in range(6)]
    # The lift lesson's drums, plain street props in the hero's way: the first touch makes one liftable,
    # the next offers it and opens the lesson.
    lift = [prefab("Drum", f"LiftDrum{i}", (-1 + 2 * i, 0, 60)) for i in range(2)]
    checker = obj("LessonVolume", (0, 1, 40), [comp("BoxCollider", isTrigger=True, size=[16, 2, 1]),
                                              comp("IntriLevelColliderChecker", DrumObj="#drum", JumpPopUp="#jumppopup",
                                                   LiftPopup="#liftpopup", LiftPopup1="#liftpopup1",
                                                   ThrowPopup="#throwpopup", introObj="#hud/hudcanvas")],
                  id="lessons")
    # The jump button comes back with the lesson's OK (the stick and fight lessons hid it).
    panels = [panel("JumpPopUp", "JUMP", "Drums block the street! Tap OK, then JUMP to leap over them.", "jumppopup",
                    ui("JumpOk", (0.5, 0), (0, -30), (160, 56),
                       [comp("Image", color=rgb("#1E88E5")),
                        comp("Button", target="#hud/hudcanvas", component="IntroHelpManager", method="JumpFunction")],
                       [label("JumpOkLabel", "OK", 30)])),
              panel("LiftPopup", "LIFT", "Walk up to a drum. When the LIFT button shows, tap it.", "liftpopup",
                    button("LiftClose", (0.5, 0), (0, -30), (160, 56), "#lessons", "IntriLevelColliderChecker", "OK",
                           rgb("#1E88E5"))),
              panel("LiftPopup1", "LIFT IT", "Tap LIFT to raise the drum over your head.", "liftpopup1"),
              panel("ThrowPopup", "THROW IT", "Tap THROW to hurl the drum down the street.", "throwpopup")]
    content = ([first, second, wake("WakeVolume1", 14, ["e1"])] + drums + lift + [checker] + key_at((0, 0, 80)) +
               [destination((0, 1.5, 84)), game_manager(KEyObj="#key")], ["e1", "e2"])
    intro = dict(EnemyObj1="#e1", EnemyObj="#e2", FinalCamObj="#maincam")
    return build(d, text, content, hero_fields=dict(IsIntroLevel=True), show_task=False, intro=intro,
                 canvas_extra=panels)


def L_thugs(scene, slot, place, light, seed, count, texts, waves=1, extra=(), length=120, parked=()):
    d = District(scene, slot, place, light, length=length, seed=seed, parked=parked)
    text = level(scene, *texts)
    objs, ids = thugs_level(d, count, text, waves=waves)
    objs = objs + list(extra) + key_at((0, 0, d.length - 22)) + [destination((0, 1.5, d.length - 8)),
                                                                   game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids))


def L1():
    scene = L_thugs("Level1", 1, "Market Street", "day", 11, 3,
                    ("Defeat the 3 thugs, take the key that appears and reach the green destination.",
                     "Derrota a los 3 matones, coge la llave que aparece y llega al destino verde.",
                     "Bats les 3 voyous, prends la clé qui apparaît et rejoins la destination verte.",
                     "Besiege die 3 Schläger, nimm den Schlüssel, der erscheint, und erreiche das grüne Ziel."))
    first_task_popup(scene)
    return scene


def first_task_popup(scene):
    """"Level1"'s first-task pop-up: the key's reveal (the first task done) opens it on the level rules,
    which freeze the level behind it until its OK closes it."""
    def find(objs, test):
        for o in objs:
            if test(o):
                return o
            hit = find(o.get("children", []), test)
            if hit:
                return hit
        return None
    objs = scene["objects"]
    manager = find(objs, lambda o: o.get("name") == "GameManager")
    manager["id"] = "gamemanager"
    manager["components"][0]["fields"].update(FirstPopUpObj="#firsttaskpopup", PopUpFrame="#firsttaskframe",
                                              CloseBtn="#firsttaskclose", TextObj="#firsttasktext")
    find(objs, lambda o: o.get("id") == "key")["components"].append(
        comp("CallOnShow", Target="#gamemanager", Method="CallFirstTaskCompleteLevel1"))
    text = label("FirstTaskText", "The 3 thugs are down and the key has appeared. Take it, then reach the green "
                 "destination.", 24, box=(0.05, 0.3, 0.95, 0.7))
    text["id"] = "firsttasktext"
    close = ui("FirstTaskClose", (0.5, 0), (0, 40), (160, 56),
               [comp("Image", color=rgb("#1E88E5")),
                comp("Button", target="#gamemanager", component="GameManagerScript", method="CloseFirstPopUp")],
               [label("FirstTaskCloseLabel", "OK", 30)], ident="firsttaskclose")
    frame = ui("FirstTaskFrame", (0.5, 0.5), (0, 60), (620, 260), [comp("Image", color=[0.08, 0.1, 0.2, 0.92])],
               [label("FirstTaskTitle", "TASK 1 DONE", 34, rgb("#FFC928"), (0.05, 0.72, 0.95, 0.95)), text, close],
               ident="firsttaskframe")
    popup = ui("FirstTaskPopUp", (0.5, 0.5), (0, 0), (1280, 720), [], [frame], active=False, ident="firsttaskpopup")
    find(objs, lambda o: o.get("name") == "LevelCanvas")["children"].append(popup)


def L2():
    return L_thugs("Level2", 2, "Canal Row", "dusk", 12, 5,
                   ("Defeat the 5 thugs and pick up a red health box; then take the key to the destination.",
                    "Derrota a los 5 matones y recoge una caja roja de salud; luego lleva la llave al destino.",
                    "Bats les 5 voyous et ramasse une boîte de soin rouge ; puis apporte la clé à la destination.",
                    "Besiege die 5 Schläger und nimm eine rote Gesundheitsbox; bring dann den Schlüssel zum Ziel."),
                   waves=2, extra=[health_box((6.6, 0.5, 50))])


def L3():
    return L_thugs("Level3", 3, "Foundry Lane", "day", 13, 5,
                   ("Defeat the 5 thugs and grab a red health box to make the key appear, then reach the destination.",
                    "Derrota a los 5 matones y coge una caja roja de salud para que aparezca la llave; luego llega al destino.",
                    "Bats les 5 voyous et prends une boîte de soin rouge pour faire apparaître la clé, puis rejoins la destination.",
                    "Besiege die 5 Schläger und nimm eine rote Gesundheitsbox, damit der Schlüssel erscheint; erreiche dann das Ziel."),
                   waves=2, extra=[health_box((-6.6, 0.5, 70))])


def leader_watch(leader, key="#key"):
    """A red-shirt leader who drops the key: the road-block counter's leader rule in a small
    out-of-the-way volume (no vehicle ever reaches it, no countdown runs)."""
    return obj("LeaderWatch", (0, -20, -20), [comp("BoxCollider", isTrigger=True, size=[0.5, 0.5, 0.5]),
                                               comp("CountForRoadBlock", RedEnemyObject=leader, HomeObject=key)])


def L_leader(scene, slot, place, light, seed, count, texts, waves=2, length=130):
    d = District(scene, slot, place, light, length=length, seed=seed)
    text = level(scene, *texts)
    objs, ids = thugs_level(d, count, text, waves=waves)
    boss = enemy("RedShirtThug", "leader", (0, 0, d.length - 30), slot, health=strength(slot)[0] + 60)
    objs += [boss, wake("LeaderWake", d.length - 42, ["leader"]), leader_watch("#leader")]
    objs += key_at((0, 0, d.length - 24), holder=False) + [destination((0, 1.5, d.length - 8)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids + ["leader"]))


def L4():
    return L_leader("Level4", 4, "Tannery Yards", "dusk", 14, 5,
                    ("Fight through the gang and beat their red-shirt leader at the end of the street: he drops the key.",
                     "Abrete paso entre la banda y vence a su líder de camisa roja al final de la calle: suelta la llave.",
                     "Traverse le gang et bats leur chef en chemise rouge au bout de la rue : il lâche la clé.",
                     "Kämpf dich durch die Bande und besiege ihren Anführer im roten Hemd am Straßenende: Er verliert den Schlüssel."))


def L5():
    d = District("Level5", 6, "Bridge Approach", "dusk", length=120, seed=15, props=6, patrols=0)
    text = level("Level5", "Push or throw 6 vehicles into the road block before the clock runs out, then beat the red-shirt boss for the key.",
                 "Empuja o lanza 6 vehículos al control antes de que acabe el tiempo y vence al jefe de camisa roja para conseguir la llave.",
                 "Pousse ou lance 6 véhicules dans le barrage avant la fin du compte à rebours, puis bats le chef en chemise rouge pour la clé.",
                 "Schieb oder wirf 6 Fahrzeuge in die Straßensperre, bevor die Zeit abläuft, und besiege dann den Boss im roten Hemd für den Schlüssel.")
    block_z = 40
    cars = []
    for i, (x, z) in enumerate([(-3.5, 22), (3.5, 24), (-3.5, 30), (3.5, 58), (-3.5, 60), (3.5, 66)]):
        kind = PARKED[i % 3]
        cars.append(prefab(kind, f"BlockCar{i + 1}", (x, 0, z), [0, 0, 0], components=[comp("MoveChar", enabled=False)]))
    barrier = [prefab("Drum", f"BlockDrum{i}", (-4.5 + 1.5 * i, 0, block_z + 3.5)) for i in range(7)]
    late, late_ids = crowd(("StreetThug", "RedShirtThug"), "late", 70, d.slot, 4, active=False)
    red = enemy("RedShirtThug", "red", (0, 0, 92), d.slot, health=strength(d.slot)[0] + 40)
    block = obj("RoadBlock", (0, 1, block_z), [comp("BoxCollider", isTrigger=True, size=[10, 2.5, 6]),
                                             comp("CountForRoadBlock", EnemyObj1="#late1", EnemyObj2="#late2",
                                                  EnemyObj3="#late3", EnemyObj4="#late4", RedEnemyObject="#red",
                                                  HomeObject="#key", TaskObj="#hud/roadblocktask",
                                                  TimeText="#hud/timetext", TargetText="#hud/targettext")],
                children=[look("BlockStripe", (0, -0.95, 0), (10, 0.03, 6), rgb("#FFC928", 0.55), shadows=False)])
    task = obj("Level5TaskObj", (0, 1, d.start + 4), [comp("BoxCollider", isTrigger=True, size=[16, 2, 1])])
    objs = cars + barrier + late + [red, wake("RedWake", 80, ["red"]), block, task]
    objs += key_at((0, 0, 98), holder=False) + [destination((0, 1.5, 110)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, late_ids + ["red"]))


def L_duel(scene, slot, place, light, seed, kinds, texts):
    """Champions one after another: the next steps in when the last falls; the last one wins the level."""
    d = District(scene, slot, place, light, length=90, seed=seed, props=6, patrols=0)
    text = level(scene, *texts)
    n = len(kinds)
    ids = [f"champ{i + 1}" for i in range(n)]
    champs = [enemy(k, ids[i], (0, 0, 36 + 2 * i), slot, active=(i == 0)) for i, k in enumerate(kinds)]
    bars = [ui(f"ChampHealth{i + 1}", (0.5, 1), (0, -90), (400, 24),
               [comp("Image", color=rgb("#E53935"), fillMethod=1, fillAmount=1)], active=(i == 0),
               ident=f"champbar{i + 1}") for i in range(n)]
    duel = obj("DuelManager", comps=[comp("NewGameMAnager", **{f"IsLevel{n}": True}, AllEnemies=["#" + i for i in ids],
                                          AllEnemyHealths=["#" + f"champbar{i + 1}" for i in range(n)])])
    objs = champs + [wake("DuelWake", 24, ids[:1]), duel] + key_at((0, 0, 70)) + \
        [destination((0, 1.5, 80)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids), canvas_extra=bars)


def L6():
    return L_duel("Level6", 7, "Boxing Club Square", "day", 16, ["StreetThug", "RedShirtThug", "Boss"],
                  ("Beat the 3 street champions one after another to win the district.",
                   "Vence a los 3 campeones callejeros uno tras otro para ganar el distrito.",
                   "Bats les 3 champions de la rue l'un après l'autre pour gagner le quartier.",
                   "Besiege die 3 Straßenmeister nacheinander, um das Viertel zu gewinnen."))


def L7():
    return L_leader("Level7", 8, "Warehouse Row", "night", 17, 8,
                    ("Defeat the 8 thugs and their red-shirt leader: the leader drops the key. Then reach the destination.",
                     "Derrota a los 8 matones y a su líder de camisa roja: el líder suelta la llave. Luego llega al destino.",
                     "Bats les 8 voyous et leur chef en chemise rouge : le chef lâche la clé. Puis rejoins la destination.",
                     "Besiege die 8 Schläger und ihren Anführer im roten Hemd: Er verliert den Schlüssel. Erreiche dann das Ziel."),
                    waves=2, length=140)


def L8():
    d = District("Level8", 9, "Old Town Gate", "dusk", length=140, seed=18)
    text = level("Level8", "Fight your way to the old gate at the end of the avenue: reaching it shows the key, but its guards are waiting.",
                 "Ábrete paso hasta la vieja puerta al final de la avenida: al llegar aparece la llave, pero sus guardias esperan.",
                 "Fraye-toi un chemin jusqu'à la vieille porte au bout de l'avenue : l'atteindre fait apparaître la clé, mais ses gardes t'attendent.",
                 "Kämpf dich zum alten Tor am Ende der Allee durch: Dort erscheint der Schlüssel, aber seine Wächter warten.")
    objs, ids = thugs_level(d, 6, text, waves=2)
    ambush, amb_ids = crowd(("RedShirtThug", "StreetThug"), "gate", d.length - 20, d.slot, 3, active=False)
    gate = obj("GateVolume", (0, 1, d.length - 34), [comp("BoxCollider", isTrigger=True, size=[16, 2, 1.5]),
                                                   comp("MakeEnemyActive", EnemyObjs=["#key"] + ["#" + i for i in amb_ids])],
               tag="ActiveEnemy")
    objs += ambush + [gate] + key_at((0, 0, d.length - 14), holder=False) + \
        [destination((0, 1.5, 14)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids + amb_ids))


# Where a target stands in the street no traffic drives (it would ram the target and whoever stands
# in its lane); cars are parked at the kerbs instead.
TARGET_PARKING = ((-3.6, 18), (3.6, 27), (-3.6, 48))


def ammo(z, name="Ammo"):
    """A row of street props in front of a target, what the hero lifts and throws: far enough that a
    thrown prop's collider is back on (a third of a second after the release) before it arrives."""
    kinds = ("Drum", "Hydrant", "Drum", "Hydrant", "Drum", "Hydrant")
    return [liftable(k, f"{name}{i}", (-5 + 2 * i, 0.0, z)) for i, k in enumerate(kinds)]


def liftable(kind, name, pos):
    """A street prop that is liftable from the start, with its body in the scene: one that only
    gets its body when the hero first touches it can be flung off at hundreds of metres a second."""
    return prefab(kind, name, pos, tag="LiftableObj", components=[comp("Rigidbody", mass=300)])


def truck(ident, pos, yaw=0, active=True, **hit):
    """A parked target truck; it stands firm under the hits (a pushed one could drift out of reach)."""
    t = prefab("Truck", "Truck", pos, [0, yaw, 0], ident=ident,
               components=[comp("MoveChar", enabled=False), comp("Rigidbody", isKinematic=True),
                           comp("CountForTruckHit", Truck="#" + ident, **hit)])
    if not active:
        t["active"] = False
    return t


def explosion(name, pos, ident):
    return prefab("CarExplosion", name, pos, ident=ident, active=False)


def wave_groups(d, waves, start_z, wake_span):
    """Inactive groups of enemies for a target's hit waves: [(group name, count)]. Each group holds
    a wake volume over the ground the hero throws from, so a wave that appears comes at the hero."""
    objs, ids, groups = [], [], []
    lo, hi = wake_span
    for g, (name, count) in enumerate(waves):
        o, i = crowd(("StreetThug", "RedShirtThug", "StreetThug"), f"{name.lower()}e", start_z + 4 * g, d.slot, count)
        volume = obj(f"{name}Wake", (0, 1, (lo + hi) / 2),
                     [comp("BoxCollider", isTrigger=True, size=[2 * HALF_WIDTH, 2.5, hi - lo]),
                      comp("MakeEnemyActive", EnemyObjs=["#" + e for e in i])], tag="ActiveEnemy")
        objs.append(obj(name, children=o + [volume], id=name.lower(), active=False))
        ids += i
        groups.append("#" + name.lower())
    return objs, ids, groups


def L9():
    d = District("Level9", 11, "Depot Street", "day", length=130, seed=19, props=14, patrols=0, parked=TARGET_PARKING)
    text = level("Level9", "Wreck the two marked cars and hit the armoured truck 5 times with thrown props; then take the key home.",
                 "Destroza los dos coches marcados y golpea el camión blindado 5 veces con objetos lanzados; luego lleva la llave.",
                 "Détruis les deux voitures marquées et frappe le camion blindé 5 fois avec des objets lancés ; puis rapporte la clé.",
                 "Zerstöre die zwei markierten Autos und triff den Panzerwagen 5-mal mit geworfenen Dingen; bring dann den Schlüssel heim.")
    cars = [prefab("DestructibleCar", f"Car{i}", (x, 0, z), [0, yaw, 0], ident=f"car{i}",
                   components=[comp("VehicleDamageCount", DamageCount=100)])
            for i, (x, z, yaw) in ((1, (-3.2, 30, 10)), (2, (3.2, 46, -15)))]
    waves, ids, g = wave_groups(d, [("Wave1", 2), ("Wave2", 2), ("Wave3", 2)], 98, (60, 94))
    t = truck("truck", (0, 0, 90), 180, MaxCountForLevelCom=5, MakeEnemy1Active=g[0], MakeEnemy2Active=g[1],
              MakeEnemy3Active=g[2], ExplosionEffect="#truckboom")
    objs = cars + waves + ammo(74) + [t, explosion("TruckExplosion", (0, 0, 90), "truckboom")]
    objs += key_at((0, 0, 104)) + [destination((0, 1.5, 120)),
                                   game_manager(KEyObj="#key", Car1="#car1", Car2="#car2")]
    return build(d, text, (objs, ids), hero_fields=dict(IsDestructionLevel=True))


def L_truck(scene, slot, place, light, seed, hits, texts, arrival=False):
    d = District(scene, slot, place, light, length=120, seed=seed, props=14, patrols=0, parked=TARGET_PARKING)
    text = level(scene, *texts)
    objs, ids = thugs_level(d, 3 + slot // 6, text)
    t = truck("truck", (0, 0, 86), 180, active=not arrival, MaxCountForLevelCom=hits, KeyObject="#key")
    objs += ammo(70) + [t] + key_at((0, 0, 100), holder=False) + [destination((0, 1.5, 112)), game_manager(KEyObj="#key")]
    if arrival:
        objs.append(obj("TruckArrival", (0, 1, 60), [comp("BoxCollider", isTrigger=True, size=[16, 2, 1.5]),
                                                   comp("ActivateTruck", Truck="#truck")]))
    return build(d, text, (objs, ids))


def L10():
    return L_truck("Level10", 12, "Freight Road", "dusk", 20, 3,
                   ("The gang's truck arrives at the crossing: hit it 3 times with thrown props to bust it open and free the key.",
                    "El camión de la banda llega al cruce: golpéalo 3 veces con objetos lanzados para abrirlo y liberar la llave.",
                    "Le camion du gang arrive au carrefour : frappe-le 3 fois avec des objets lancés pour l'ouvrir et libérer la clé.",
                    "Der Lastwagen der Bande kommt zur Kreuzung: Triff ihn 3-mal mit geworfenen Dingen, um den Schlüssel zu befreien."),
                   arrival=True)


def L11():
    d = District("Level11", 13, "Chinatown Arch", "night", length=130, seed=21, props=14, patrols=0, parked=TARGET_PARKING)
    text = level("Level11", "Hit the truck 4 times with thrown props and defeat the two thugs in red shirts; then take the key home.",
                 "Golpea el camión 4 veces con objetos lanzados y derrota a los dos matones de camisa roja; luego lleva la llave.",
                 "Frappe le camion 4 fois avec des objets lancés et bats les deux voyous en chemise rouge ; puis rapporte la clé.",
                 "Triff den Lastwagen 4-mal mit geworfenen Dingen und besiege die zwei Schläger in roten Hemden; bring dann den Schlüssel heim.")
    h, s = strength(d.slot)
    reds = [enemy("RedShirtThug", "red1", (-2, 0, 40), d.slot, health=h + 30),
            enemy("RedShirtThug", "red2", (2, 0, 42), d.slot, health=h + 30)]
    waves, ids, g = wave_groups(d, [("Wave1", 1), ("Wave2", 2), ("Wave3", 2), ("Wave4", 2)], 108, (70, 104))
    t = truck("truck", (0, 0, 100), 180, MaxCountForLevelCom=4, MakeEnemy1Active=g[0], MakeEnemy2Active=g[1],
              MakeEnemy3Active=g[2], MakeEnemy4Active=g[3], ExplosionEffect="#truckboom")
    objs = reds + [wake("RedWake", 30, ["red1", "red2"])] + waves + ammo(84) + [t, explosion("TruckExplosion", (0, 0, 100), "truckboom")]
    objs += key_at((0, 0, 112)) + [destination((0, 1.5, 122)),
                                   game_manager(KEyObj="#key", RedShirtGuy1="#red1", RedShirtGuy2="#red2")]
    return build(d, text, (objs, ["red1", "red2"] + ids))


def L12():
    return L_truck("Level12", 14, "Steelworks Gate", "day", 22, 4,
                   ("Smash the gang's truck with 4 thrown props; the key falls out. Then reach the destination.",
                    "Destroza el camión de la banda con 4 objetos lanzados; cae la llave. Luego llega al destino.",
                    "Démolis le camion du gang avec 4 objets lancés ; la clé tombe. Puis rejoins la destination.",
                    "Zertrümmere den Lastwagen der Bande mit 4 geworfenen Dingen; der Schlüssel fällt heraus. Erreiche dann das Ziel."))


def L13():
    d = District("Level13", 16, "Auto Row", "dusk", length=110, seed=23, props=10,
                 parked=((-3.6, 20), (3.6, 64)))
    text = level("Level13", "Wreck the gang's getaway car (the dented one) with punches or a throw; the key appears.",
                 "Destroza el coche de huida de la banda (el abollado) a golpes o lanzándole algo; aparece la llave.",
                 "Détruis la voiture de fuite du gang (la cabossée) à coups de poing ou en lui lançant quelque chose ; la clé apparaît.",
                 "Zerstöre den Fluchtwagen der Bande (den verbeulten) mit Schlägen oder einem Wurf; der Schlüssel erscheint.")
    objs, ids = thugs_level(d, 4, text)
    car = prefab("DestructibleCar", "GetawayCar", (2.8, 0, 50), [0, -20, 0], ident="getaway",
                 components=[comp("VehicleDamageCount", DamageCount=60)])
    objs += [car] + key_at((0, 0, 80)) + [destination((0, 1.5, 100)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids), hero_fields=dict(IsDestructionLevel=True))


def L14():
    return L_duel("Level14", 17, "Stadium Plaza", "night", 24, ["StreetThug", "RedShirtThug"],
                  ("Two prize fighters guard the plaza: beat the first, then the second steps in. Win both.",
                   "Dos luchadores guardan la plaza: vence al primero y luego entra el segundo. Gana a los dos.",
                   "Deux boxeurs gardent la place : bats le premier, puis le second entre. Gagne les deux combats.",
                   "Zwei Preisboxer bewachen den Platz: Besiege den ersten, dann tritt der zweite an. Gewinne beide."))


def helicopter(ident, pos, hits, scene_waves, key="#key"):
    """A landed helicopter as the target; its explosion stands beside it, outside the body the last
    hit hides."""
    fields = dict(MaxCountForLevelCom=hits, Truck="#" + ident, HelicopterObj="#" + ident, Explosion=f"#{ident}boom",
                  KeyObject=key)
    fields.update(scene_waves)
    return [prefab("Helicopter", "Helicopter", pos, [0, 160, 0], ident=ident,
                   components=[comp("CountForTruckHit", **fields)]),
            explosion("HeliExplosion", pos, f"{ident}boom")]


def L_heli(scene, slot, place, light, seed, hits, texts, last_wave=False):
    d = District(scene, slot, place, light, length=130, seed=seed, props=16, patrols=0, parked=TARGET_PARKING)
    text = level(scene, *texts)
    waves_of = [("Wave1", 2), ("Wave2", 2), ("Wave3", 3)] + ([("Wave4", 3)] if last_wave else [])
    waves, ids, g = wave_groups(d, waves_of, 104, (66, 100))
    w = dict(MakeEnemy1Active=g[0], MakeEnemy2Active=g[1], MakeEnemy3Active=g[2])
    if last_wave:
        w["MakeEnemy4Active"] = g[3]
    objs = waves + ammo(79) + helicopter("heli", (0, 0, 96), hits, w)
    objs += key_at((0, 0, 112), holder=False) + [destination((0, 1.5, 122)), game_manager(KEyObj="#key")]
    return build(d, text, (objs, ids))


def L15():
    return L_heli("Level15", 18, "Heliport Road", "day", 25, 4,
                  ("The gang's helicopter has landed: hit it 4 times with thrown props before it takes off, then take the key home.",
                   "El helicóptero de la banda ha aterrizado: golpéalo 4 veces con objetos lanzados y luego lleva la llave.",
                   "L'hélicoptère du gang s'est posé : frappe-le 4 fois avec des objets lancés, puis rapporte la clé.",
                   "Der Hubschrauber der Bande ist gelandet: Triff ihn 4-mal mit geworfenen Dingen und bring dann den Schlüssel heim."))


def L16():
    return L_leader("Level16", 19, "Printing House Lane", "dusk", 26, 8,
                    ("The gang's red-shirt captain hides behind 8 thugs: beat him to take his key, then reach the destination.",
                     "El capitán de camisa roja se esconde tras 8 matones: véncelo para quitarle la llave y llega al destino.",
                     "Le capitaine en chemise rouge se cache derrière 8 voyous : bats-le pour prendre sa clé, puis rejoins la destination.",
                     "Der Hauptmann im roten Hemd versteckt sich hinter 8 Schlägern: Besiege ihn, nimm seinen Schlüssel und erreiche das Ziel."),
                    waves=2, length=140)


def L17():
    d = District("Level17", 21, "City Hall Square", "night", length=130, seed=27, props=12)
    text = level("Level17", "Defeat the 7 thugs before any of them reaches the mayor's helicopter behind you; then take the key home.",
                 "Derrota a los 7 matones antes de que alguno llegue al helicóptero del alcalde detrás de ti; luego lleva la llave.",
                 "Bats les 7 voyous avant que l'un d'eux n'atteigne l'hélicoptère du maire derrière toi ; puis rapporte la clé.",
                 "Besiege die 7 Schläger, bevor einer den Hubschrauber des Bürgermeisters hinter dir erreicht; bring dann den Schlüssel heim.")
    objs, ids = thugs_level(d, 4, text)
    # Three more run for the helicopter from the far end as play starts (they make for "TargetObj"
    # until a blow lands); the four ahead stand guard until the hero comes near.
    runners, runner_ids = crowd(("RedShirtThug", "StreetThug"), "runner", d.length - 30, d.slot, 3, spread=3.0)
    for r in runners:
        r["components"][0]["fields"]["RunAwayToTar"] = True
    objs += runners + [obj("TargetObj", (0, 0, 3))]
    ids += runner_ids
    pad = obj("GuardedVolume", (0, 1.5, 3), [comp("BoxCollider", isTrigger=True, size=[12, 3, 4]),
                                           comp("TriggerCheckForlevel17", Camera="#cutcam", Explosion="#padboom",
                                                HudObj="#hud/mainbuttons", MapObj="#hud/minimap", Helicopter="#mayorheli")],
              children=[look("PadStripe", (0, -1.45, 0), (12, 0.03, 4), rgb("#E53935", 0.5), shadows=False)])
    heli = prefab("Helicopter", "MayorHelicopter", (0, 0, -3), [0, 90, 0], ident="mayorheli")
    cut = obj("CutCamera", (6, 5, 14), [comp("Camera", fieldOfView=55, depth=2, cullingMask=MAIN_MASK,
                                              backgroundColor=rgb(LIGHTS["night"]["sky"]))], rot=[18, 200, 0],
              id="cutcam", active=False)
    objs += [pad, heli, cut, explosion("PadExplosion", (0, 0, 3), "padboom")]
    objs += key_at((0, 0, d.length - 20)) + [destination((0, 1.5, d.length - 8)), game_manager(KEyObj="#key")]
    d.start = 14
    return build(d, text, (objs, ids))


def L18():
    return L_duel("Level18", 22, "Rooftop Gardens", "dusk", 28, ["RedShirtThug", "StreetThug", "Boss"],
                  ("Three bodyguards of the boss wait in the gardens: beat all three, one after another.",
                   "Tres guardaespaldas del jefe esperan en los jardines: vence a los tres, uno tras otro.",
                   "Trois gardes du corps du chef attendent dans les jardins : bats-les tous les trois, l'un après l'autre.",
                   "Drei Leibwächter des Bosses warten in den Gärten: Besiege alle drei nacheinander."))


def L19():
    return L_heli("Level19", 23, "Airfield Avenue", "night", 29, 5,
                  ("Bring down the gang's helicopter with 5 hits from thrown props; the key drops out. Then reach the destination.",
                   "Derriba el helicóptero de la banda con 5 impactos de objetos lanzados; cae la llave. Luego llega al destino.",
                   "Abats l'hélicoptère du gang avec 5 objets lancés ; la clé tombe. Puis rejoins la destination.",
                   "Hol den Hubschrauber der Bande mit 5 Treffern geworfener Dinge herunter; der Schlüssel fällt heraus. Erreiche dann das Ziel."))


def L20():
    return L_heli("Level20", 24, "Skyline Boulevard", "dusk", 30, 5,
                  ("Hit the boss's helicopter 5 times with thrown props: its last crew jumps out to fight. Take the key home.",
                   "Golpea 5 veces el helicóptero del jefe con objetos lanzados: su última tripulación salta a pelear. Lleva la llave.",
                   "Frappe 5 fois l'hélicoptère du chef avec des objets lancés : son dernier équipage saute pour se battre. Rapporte la clé.",
                   "Triff den Hubschrauber des Bosses 5-mal mit geworfenen Dingen: Seine letzte Crew springt heraus. Bring den Schlüssel heim."),
                  last_wave=True)


def L_assistant(scene, slot, place, light, seed, escorts, texts, boss=False):
    d = District(scene, slot, place, light, length=100, seed=seed, props=8, patrols=0)
    text = level(scene, *texts)
    h, s = strength(slot)
    main = enemy("Assistant", "assistant", (0, 0, 50), slot, health=h + 50, stamina=s)
    objs = [main]
    ids = ["assistant"]
    lead = "#assistant"
    if boss:
        objs.append(enemy("Boss", "boss", (2.5, 0, 54), slot, health=h + 120, stamina=s + 0.5))
        ids.append("boss")
        lead = "#boss"
    esc, esc_ids = crowd(("StreetThug", "RedShirtThug"), "guard", 40, slot, escorts) if escorts else ([], [])
    objs += esc
    ids += esc_ids
    opening = obj("DuelOpening", (0, 0, 47), [comp("NoOfTimesAssistantLevelPlayed", Asistant=lead, ButtonsObj=["#hud/mainbuttons"],
                                                   Mapobj="#hud/minimap", FirstCam="#startingcam", ContinueBtn="#continue")],
                  id="opening")
    objs += [opening, wake("DuelWake", 44.5, ids)]
    objs += key_at((0, 0, 70)) + [destination((0, 1.5, 88)), game_manager(KEyObj="#key", Assistant="#assistant")]
    cont = button("Continue", (0.5, 0.5), (0, -120), (300, 100), "#opening", "NoOfTimesAssistantLevelPlayed",
                  "FIGHT!", rgb("#E53935"), ident="continue", active=False)
    return build(d, text, (objs, ids), canvas_extra=[cont], engage_first=False)


def A1():
    return L_assistant("AssistantLevel1", 5, "Pier 9", "dusk", 31, 1,
                       ("The boss's assistant waits on the pier with one guard. Defeat the assistant to take his key.",
                        "El asistente del jefe espera en el muelle con un guardia. Derrota al asistente para quitarle la llave.",
                        "L'assistant du chef attend sur la jetée avec un garde. Bats l'assistant pour prendre sa clé.",
                        "Der Assistent des Bosses wartet mit einer Wache am Pier. Besiege den Assistenten und nimm seinen Schlüssel."))


def A2():
    return L_assistant("AssistantLevel2", 10, "Casino Strip", "night", 32, 1,
                       ("The second assistant brought a bodyguard. Defeat the assistant to take his key.",
                        "El segundo asistente trajo un guardaespaldas. Derrota al asistente para quitarle la llave.",
                        "Le deuxième assistant a amené un garde du corps. Bats l'assistant pour prendre sa clé.",
                        "Der zweite Assistent hat einen Leibwächter mitgebracht. Besiege den Assistenten und nimm seinen Schlüssel."))


def A3():
    return L_assistant("AssistantLevel3", 15, "Opera Steps", "day", 33, 2,
                       ("The third assistant and two guards block the steps. Defeat the assistant for the key.",
                        "El tercer asistente y dos guardias bloquean la escalinata. Derrota al asistente para conseguir la llave.",
                        "Le troisième assistant et deux gardes bloquent les marches. Bats l'assistant pour la clé.",
                        "Der dritte Assistent und zwei Wachen versperren die Treppe. Besiege den Assistenten für den Schlüssel."))


def A4():
    return L_assistant("AssistantLevel4", 20, "Tower Plaza", "dusk", 34, 3,
                       ("The last assistant guards the boss's tower with three men. Defeat him and take the key.",
                        "El último asistente guarda la torre del jefe con tres hombres. Derrótalo y coge la llave.",
                        "Le dernier assistant garde la tour du chef avec trois hommes. Bats-le et prends la clé.",
                        "Der letzte Assistent bewacht den Turm des Bosses mit drei Männern. Besiege ihn und nimm den Schlüssel."))


def Boss():
    return L_assistant("BossLevel", 25, "Skyline Tower Roof", "night", 35, 2,
                       ("Face the boss and his right-hand man: defeat the assistant to take the key and end the gang's reign.",
                        "Enfréntate al jefe y a su mano derecha: derrota al asistente para quitarle la llave y acabar con la banda.",
                        "Affronte le chef et son bras droit : bats l'assistant pour prendre la clé et mettre fin au règne du gang.",
                        "Stell dich dem Boss und seiner rechten Hand: Besiege den Assistenten, nimm den Schlüssel und beende die Herrschaft der Bande."),
                       boss=True)


LEVELS = [L_intro, L1, L2, L3, L4, A1, L5, L6, L7, L8, A2, L9, L10, L11, L12, A3, L13, L14, L15, L16, A4,
          L17, L18, L19, L20, Boss]


def main():
    for make in LEVELS:
        scene = make()
        with open(os.path.join(SCENES, scene["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(scene, f, indent=1, ensure_ascii=False)
            f.write("\n")
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "task_texts.tsv"), "w", encoding="utf-8") as f:
        f.write("Key\tEnglish\tSpanish\tFrench\tGerman\n")
        for key, row in TEXTS.items():
            f.write(key + "\t" + "\t".join(row) + "\n")
    with open(os.path.join(here, "ui_texts.tsv"), "w", encoding="utf-8") as f:
        f.write("Key\tEnglish\tSpanish\tFrench\tGerman\n")
        for english, (key, *others) in LABEL_TEXTS.items():
            f.write("\t".join([key, english, *others]) + "\n")


if __name__ == "__main__":
    main()
