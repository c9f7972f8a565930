# Writes the in-level HUD prefab (LevelHud.json) and the mini-map icon prefabs; run from this folder.
# Layout: 1280 x 720 reference, landscape; the stick bottom-left, the actions bottom-right, health and
# power top-left, the mini-map top-right, panels in the middle.
import json
import pathlib
import re

# Every fixed label carries a UITextObserver whose key is the row of the translation table with that
# English text (tools/i18n/ui_texts.tsv); numbers and counters stay as the code writes them.
TABLE = pathlib.Path(__file__).resolve().parents[3] / "tools" / "i18n" / "ui_texts.tsv"
KEYS = {}
for row in TABLE.read_text(encoding="utf-8").splitlines()[1:]:
    cols = row.split("\t")
    KEYS.setdefault(cols[1], cols[0])

def observed(text):
    if not re.search(r"[A-Za-z]", text):
        return []
    if text not in KEYS:
        raise SystemExit(f"no row in {TABLE.name} has the English text {text!r}")
    return [{"type": "UITextObserver", "fields": {"key": KEYS[text]}}]

def rgb(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]

NAVY, GOLD, WHITE, INK = rgb("#1E2A4A"), rgb("#FFC928"), [1, 1, 1, 1], rgb("#0D1326")
CORNERS = {"bl": ([0, 0], [0, 0]), "br": ([1, 0], [1, 0]), "tl": ([0, 1], [0, 1]), "tr": ([1, 1], [1, 1]),
           "c": ([0.5, 0.5], [0.5, 0.5]), "t": ([0.5, 1], [0.5, 1]), "b": ([0.5, 0], [0.5, 0])}

def comp(t, **fields):
    return {"type": t, "fields": fields}

def rect(corner="c", pos=(0, 0), size=(100, 100), rot=0):
    anchor, pivot = CORNERS[corner]
    r = comp("RectTransform", anchorMin=anchor, anchorMax=anchor, pivot=pivot, anchoredPosition=list(pos),
             sizeDelta=list(size))
    return r

def ui(name, corner="c", pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, ident=None, rot=0):
    o = {"name": name, "layer": "UI", "components": [rect(corner, pos, size)] + list(comps),
         "children": list(children)}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    if rot:
        o["transform"] = {"rotation": [0, 0, rot]}
    return o

def stretch(name, comps=(), children=(), active=True, ident=None):
    o = ui(name, comps=comps, children=children, active=active, ident=ident)
    o["components"][0] = comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return o

def label(name, text, size=28, colour=WHITE, align=4, corner="c", pos=(0, 0), box=(400, 60), ident=None):
    return ui(name, corner, pos, box, [comp("Text", text=text, fontSize=size, color=colour, alignment=align,
                                            wrap=True, raycastTarget=False)] + observed(text), ident=ident)

def fill(text, size=30):
    o = stretch(text.replace(" ", "") + "Label", [comp("Text", text=text, fontSize=size, color=WHITE, alignment=4,
                                                        raycastTarget=False)] + observed(text))
    return o

def button(name, text, target, component, corner="c", pos=(0, 0), size=(200, 70), colour=GOLD, method="ButtonActions",
           sprite=None, active=True, text_size=28, ident=None, argument=None):
    img = comp("Image", color=colour)
    if sprite:
        img["fields"]["sprite"] = sprite
    b = comp("Button", target=target, component=component, method=method)
    if argument:
        b["fields"]["argument"] = argument
    return ui(name, corner, pos, size, [img, b], [fill(text, text_size)], active, ident or name.lower() + "btn")

def arrow(name, corner, pos, rot):
    return ui(name, corner, pos, (90, 90), [comp("Image", sprite="HudArrow", raycastTarget=False)], active=False,
              ident=name.lower(), rot=rot)

HUD = "#hudcanvas"

def panel(name, title, text, close=None, closer="TaskManager", size=(620, 300), corner="c", pos=(0, 0),
          extra=(), ident=None):
    kids = [label(name + "Title", title, 36, GOLD, corner="t", pos=(0, -18), box=(size[0] - 40, 50)),
            label(name + "Text", text, 26, WHITE, corner="c", pos=(0, 5), box=(size[0] - 60, size[1] - 150))]
    if close:
        kids.append(button(close, "OK", HUD, closer, corner="b", pos=(0, 22), size=(180, 62),
                           ident=(ident or name.lower()) + "close"))
    kids += list(extra)
    return ui(name, corner, pos, size, [comp("Image", color=NAVY)], kids, False, ident or name.lower())

# --- always on screen: the controls under "MainButtonsObj" (hidden with the save-me panel) ---
joystick = ui("Joystick", "bl", (50, 40), (220, 220), [comp("Image", sprite="RoundButton", color=[1, 1, 1, 0.3]),
                                                       comp("NewTouch")],
              [ui("Knob", size=(90, 90), comps=[comp("Image", sprite="RoundButton", color=[1, 1, 1, 0.75],
                                                      raycastTarget=False)])], ident="joystick")
# NewTouch reads the stick from the background's lower-right pivot; the same place on screen.
joystick["components"][0]["fields"].update(pivot=[1, 0], anchoredPosition=[270, 40])
cam_area = ui("CamArea", "tr", (0, -250), (640, 300), [comp("Image", color=[1, 1, 1, 0]),
                                                      comp("JoystickForCamControl", button="#camknob")],
              [ui("CamKnob", size=(10, 10), comps=[comp("Image", color=[1, 1, 1, 0], raycastTarget=False)],
                  ident="camknob")], ident="camarea")
actions = [
    button("Punch", "PUNCH", HUD, "UiManager", "br", (-40, 40), (170, 170), rgb("#E53935"), sprite="RoundButton"),
    button("Kick", "KICK", HUD, "UiManager", "br", (-230, 30), (130, 130), rgb("#F39C12"), sprite="RoundButton"),
    button("Jump", "JUMP", HUD, "UiManager", "br", (-60, 230), (120, 120), rgb("#43A047"), sprite="RoundButton"),
    button("LiftUp", "LIFT", HUD, "UiManager", "br", (-210, 190), (120, 120), rgb("#8E44AD"), sprite="RoundButton",
           active=False),
    button("Throw", "THROW", HUD, "UiManager", "br", (-210, 190), (120, 120), rgb("#00ACC1"), sprite="RoundButton",
           active=False),
]
health = ui("HealthImg", "tl", (20, -20), (380, 64), [comp("Image", color=[0, 0, 0, 0])], [
    label("HealthLabel", "HEALTH", 22, WHITE, 3, "tl", (0, 0), (200, 26)),
    ui("HealthBg", "tl", (0, -28), (380, 30), [comp("Image", color=INK)]),
    ui("HealthBar", "tl", (3, -31), (374, 24), [comp("Image", color=rgb("#2EB872"), fillMethod=1, fillOrigin=0)],
       ident="healthbar"),
], ident="healthimg")
power = ui("SuperPowerBgImg", "tl", (20, -92), (300, 22), [comp("Image", color=INK)], [
    ui("SuperPowerImg", "tl", (3, -3), (294, 16),
       [comp("Image", color=GOLD, fillMethod=1, fillOrigin=0), comp("KeyFillBar", Key="PunchValue", Full=100)],
       ident="superpowerimg"),
], ident="superpowerbg")
stamina = label("StaMinaOFThePlayer", "POWER", 20, GOLD, 3, "tl", (330, -90), (120, 26), ident="stamina")
minimap = ui("MiniMap", "tr", (-20, -20), (230, 230), [comp("Image", texture="#minimapcam", raycastTarget=False)],
             [stretch("MinimapCircle", [comp("Image", sprite="MiniMapFrame", raycastTarget=False)], ident="minimapcircle")],
             ident="minimap")
task_btn = button("ShowTask", "TASK", HUD, "UiManager", "tr", (-270, -30), (140, 60), GOLD, text_size=26)
main_buttons = stretch("MainButtonsObj", children=[cam_area, joystick] + actions + [health, power, stamina, minimap,
                                                                                     task_btn], ident="mainbuttons")

# --- the road block of "Level5": count and countdown, written by CountForRoadBlock ---
road_block = ui("RoadBlockTask", "t", (0, -20), (420, 110), [comp("Image", color=NAVY[:3] + [0.85])], [
    label("TimeLabel", "TIME LEFT", 20, WHITE, 1, "tl", (0, -8), (210, 26)),
    label("TimeText", "02:24", 44, GOLD, 4, "tl", (0, -36), (210, 60), ident="timetext"),
    label("TargetLabel", "VEHICLES", 20, WHITE, 1, "tr", (0, -8), (210, 26)),
    label("TargetText", "0", 44, GOLD, 5, "tr", (-122, -36), (100, 60), ident="targettext"),
    label("TargetGoal", "/ 6", 44, WHITE, 3, "tr", (0, -36), (110, 60)),
], active=False, ident="roadblocktask")

black = stretch("BlackImg", [comp("Image", color=[0, 0, 0, 0.6])], active=False, ident="blackimg")

# --- panels and hints (inactive until opened) ---
TASKS = "Defeat the thugs to reveal the key, pick it up and reach the destination."
hints = [
    # The banner slides in over the task panel that opens at set-up.
    panel("TaskPanel", "YOUR TASK", TASKS, "TaskClose", ident="taskobj", extra=[
        ui("TaskObjFirst", "t", (0, 70), (520, 56), [comp("Image", color=GOLD)],
           [label("TaskBannerText", "NEW TASK", 30, INK, 4, "c", (0, 0), (500, 50))], ident="taskobjfirst")]),
    panel("StartingHelp", "WELCOME, HERO", "Thugs have taken over the streets. Drag the stick to move; punch and kick "
          "them out of the city.", "StartingClose", ident="startinghelp"),
    panel("MapHelp", "MINI-MAP", "The map shows you, the health boxes, the key and the destination.", "MapClose",
          pos=(-120, 40), extra=[arrow("MapArrow", "tr", (40, 40), 30)], ident="maphelp"),
    panel("KeyHelp1", "THE KEY", "The key has appeared! Find it on the mini-map.", "keyHelp1", ident="keyhelp1"),
    panel("KeyHelp2", "FIND THE KEY", "Defeat the thugs to reveal the key.", "KeyHelp2", ident="keyhelp2"),
    panel("FightHelp", "FIGHT!", "Press PUNCH or KICK to fight back.", "FightClose", size=(460, 260),
          corner="br", pos=(-300, 220), extra=[arrow("FightArrow", "br", (60, -60), -40)], ident="fighthelp"),
    panel("Homehelp", "GO HOME", "You have the key! Now head to the destination on the mini-map.", "HomeClose",
          ident="homehelp"),
    panel("TaskBtnPopup", "TASK BUTTON", "Tap TASK to see your mission at any time.", "TaskBtnClose",
          pos=(-150, 60), extra=[arrow("TaskBtnArrow", "tr", (60, 50), 30)], ident="taskbtnpopup"),
    panel("HealthPanel", "HEALTH BOX", "Each health box gives back 30 health.", "HealthClose", ident="healthobj"),
    panel("KeyPanel", "KEY", "Collect the key to unlock the destination.", "KeyClose", ident="keyobj"),
    panel("SuperPowerPanel", "SUPER POWER READY", "Press PUNCH to unleash your super power.", "SuperPowerClose",
          ident="superpowerobj"),
    panel("Level5Task", "ROAD BLOCK", "Push or throw six vehicles into the road block before the time runs out!",
          "Level5TaskClose", ident="level5task"),
    panel("TaskObj1", "TASK", "Destroy the marked vehicle.", "TaskClose1", ident="taskobj1"),
    panel("TaskObj2", "TASK", "Defeat the guards of the truck.", "TaskClose2", ident="taskobj2"),
]
# The intro lessons (IntroHelpManager) and the first pop-ups of "Level1" (PopUpManager).
lessons = [
    dict(label("MoveForwardHelp", "DRAG THE STICK TO MOVE", 34, GOLD, 4, "bl", (20, 280), (420, 90),
               ident="moveforwardhelp"), active=False),
    panel("HelpImg", "MOVE", "Drag the stick to walk and run.", pos=(0, 60), ident="helpimg"),
    panel("HelpImg2", "FIGHT", "Punch and kick the thug!", size=(460, 200), corner="br", pos=(-320, 260),
          ident="helpimg2"),
    panel("HelpImg3", "CAMERA", "Drag here to turn the camera.", size=(460, 200), corner="tr", pos=(-120, -140),
          ident="helpimg3"),
    panel("HelpImg4", "JUMP", "Jump over the drums!", size=(460, 200), corner="br", pos=(-220, 360), ident="helpimg4"),
    panel("HelpImg5", "WELL DONE", "You have learnt to move, fight, jump, lift and throw.", ident="helpimg5"),
    arrow("Arrow1", "br", (-220, 210), -60), arrow("Arrow2", "br", (-330, 170), -40),
    arrow("Arrow3", "br", (-90, 360), -90),
    ui("handForCam", "tr", (-300, -330), (90, 90), [comp("Image", sprite="RoundButton", color=[1, 1, 1, 0.8],
                                                         raycastTarget=False)], active=False, ident="handforcam"),
    panel("Level1PopUp1", "LEVEL 1", "Clear the street of thugs.", "Back", "PopUpManager", ident="level1popup1"),
    panel("Level1PopUp2", "LEVEL 1", "Watch out for the thugs' punches.", ident="level1popup2"),
    panel("Level1PopUp3", "THROW", "Tap THROW to hurl what you hold.", size=(460, 220), corner="br",
          pos=(-360, 300), ident="level1popup3"),
    ui("MapObj1", "c", (0, 40), (420, 420), [comp("Image", texture="#minimapcam", raycastTarget=False)],
       [ui("DestObj", "c", (0, 120), (40, 40), [comp("Image", sprite="RoundButton", color=rgb("#2EB872"))],
           active=False, ident="destobj")], active=False, ident="mapobj1"),
    panel("Level1PopUp4", "THE MAP", "The green mark is your destination.", "Back", "PopUpManager", size=(460, 200),
          corner="b", pos=(0, 10), ident="level1popup4"),
    arrow("Level1Arrow1", "tr", (-260, -120), 60), arrow("Level1Arrow2", "br", (-320, 210), -30),
    arrow("Level1Arrow3", "c", (0, 190), 90),
]

def sound_face(name, text, method, colour):
    return button(name, text, "#pauseobj", "InGameSoundControl", "b", (0, 0), (200, 60), colour, method=method,
                  text_size=22, ident=name.lower())

music = ui("MusicSwitch", "b", (-110, 40), (200, 60), children=[
    sound_face("MusicOn", "MUSIC ON", "OnMusicOnBtnClikced", rgb("#43A047")),
    sound_face("MusicOff", "MUSIC OFF", "OnMusicOffBtnClicked", rgb("#757575"))])
sound = ui("SoundSwitch", "b", (110, 40), (200, 60), children=[
    sound_face("SoundOn", "SOUND ON", "OnSoundOnBtnClicked", rgb("#43A047")),
    sound_face("SoundOff", "SOUND OFF", "OnSoundOffBtnClicked", rgb("#757575"))])
pause = ui("PauseObj", size=(560, 500), comps=[comp("Image", color=NAVY),
                                               comp("InGameSoundControl", MusicOn="#musicon", MusicOff="#musicoff",
                                                    SoundOn="#soundon", SoundOff="#soundoff")], children=[
    label("PauseTitle", "PAUSED", 48, GOLD, 4, "t", (0, -20), (500, 64)),
    button("PauseClose", "RESUME", HUD, "UiManager", "c", (0, 130), (320, 62)),
    button("PauseRetry", "RETRY", HUD, "UiManager", "c", (0, 55), (320, 62)),
    button("PauseHome", "HOME", HUD, "UiManager", "c", (0, -20), (320, 62)),
    button("PauseMoreGames", "MORE GAMES", HUD, "UiManager", "c", (0, -95), (320, 62)),
    music, sound], active=False, ident="pauseobj")
save_me = panel("SaveMeObj", "SAVE ME!", "Watch a video to get back into the fight with half your health.",
                size=(600, 340), extra=[
                    button("VideoBtn", "WATCH VIDEO", "#saveme", "SaveMe", "b", (-140, 26), (240, 66),
                           rgb("#43A047")),
                    button("Close", "NO THANKS", "#saveme", "SaveMe", "b", (140, 26), (240, 66), rgb("#757575"))],
                ident="saveme")
save_me["components"].append(comp("SaveMe"))  # the two answers' handler

refs = lambda *names: {n: "#" + n.lower() for n in names}
ui_manager = comp("UiManager", LiftObjImg="#liftupbtn", ThrowObjImg="#throwbtn", SuperPowerImg="#superpowerimg",
                  SuperPowerBgImg="#superpowerbg", StaMinaOFThePlayer="#stamina", MinimapCircle="#minimapcircle",
                  HealthOfPlayer="#healthbar", PauseObj="#pauseobj", TaskObj="#taskobj")
controls = dict(LiftImg="#liftupbtn", ThrowImg="#throwbtn", kickBtn="#kickbtn", PunchBtn="#punchbtn", HealthImg="#healthimg",
                JumpImg="#jumpbtn", MoveImg="#joystick", BlackImg="#blackimg")
task_manager = comp("TaskManager", TaskObj="#taskobj", TaskObjFirst="#taskobjfirst", HealthObj="#healthobj", KeyObj="#keyobj",
                    SuperPowerObj="#superpowerobj", MapObj="#minimap", Level5Task="#level5task",
                    TaskObj1="#taskobj1", TaskObj2="#taskobj2", MapHelp="#maphelp", KeyHelp1="#keyhelp1",
                    KeyHelp2="#keyhelp2", FightHelp="#fighthelp", Homehelp="#homehelp", TaskBtnPopup="#taskbtnpopup",
                    StartingHelpObj="#startinghelp", **controls)
intro = comp("IntroHelpManager", MoveForwardHelp="#moveforwardhelp", HelpImg="#helpimg", HelpImg2="#helpimg2",
             HelpImg3="#helpimg3", HelpImg4="#helpimg4", HelpImg5="#helpimg5", Arrow1="#arrow1", Arrow2="#arrow2",
             Arrow3="#arrow3", handForCam="#handforcam", TouchObj="#joystick", **controls)
intro["enabled"] = False
popups = comp("PopUpManager", MapObj="#minimap", Level1PopUp1="#level1popup1", Level1PopUp2="#level1popup2",
              Level1PopUp3="#level1popup3", Level1PopUp4="#level1popup4", Level1Arrow1="#level1arrow1",
              Level1Arrow2="#level1arrow2", Level1Arrow3="#level1arrow3", MapObj1="#mapobj1", DestObj="#destobj",
              TouchObj="#joystick", **controls)

canvas = {"id": "hudcanvas", "name": "HudCanvas", "layer": "UI",
          "components": [comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=1, sortingOrder=10),
                         comp("RectTransform"), ui_manager, task_manager, intro, popups],
          "children": [main_buttons, road_block, black] + hints + lessons + [pause, save_me]}

# The mini-map rig over the hero: a top-down camera into a texture; the hero's mark in the middle.
ICON = lambda mesh, colour, scale: {"layer": "MiniMap", "transform": {"scale": scale}, "components": [
    comp("MeshFilter", mesh=mesh), comp("MeshRenderer", color=colour, castShadows=False, receiveShadows=False)]}
MAP_LAYERS = (1 << 0) | (1 << 10) | (1 << 13) | (1 << 14) | (1 << 15)  # Default, Ground, Props, Vehicle, MiniMap
rig = {"id": "minimaprig", "name": "MiniMapRig", "components": [comp("MiniMapFollow")], "children": [
    dict(ICON("Cylinder", rgb("#2EB872"), [2.4, 0.05, 2.4]), name="MapHero",
         transform={"position": [0, 24, 0], "scale": [2.4, 0.05, 2.4]}),
    {"id": "minimapcam", "name": "MiniMapCamera", "transform": {"position": [0, 40, 0], "rotation": [90, 0, 0]},
     "components": [comp("Camera", orthographic=True, orthographicSize=22, depth=-1, clearFlags=2,
                         backgroundColor=rgb("#2B3A55"), cullingMask=MAP_LAYERS, targetTexture=[256, 256])]}]}

json.dump({"name": "LevelHud", "children": [canvas, rig]}, open("LevelHud.json", "w"), indent=1)

for name, mesh, colour, scale in [("MapIconHealth", "Cube", rgb("#E53935"), [2.6, 0.05, 2.6]),
                                  ("MapIconKey", "Cylinder", GOLD, [3, 0.05, 3]),
                                  ("MapIconDestination", "Cylinder", rgb("#2EB872"), [4, 0.05, 4]),
                                  ("MapIconVehicle", "Cube", rgb("#1E88E5"), [2.2, 0.05, 4])]:
    json.dump(dict(ICON(mesh, colour, scale), name=name), open(name + ".json", "w"), indent=1)
