# Writes the star-rating pop-up prefab (RatePopUp.json); run from this folder. 1280 x 720 reference:
# a dimmed screen, a card with the title, five star buttons named 0..4 (each with its filled star
# as its first child), and the rate / thank-you buttons, both hidden until a star is chosen.
import json

def rgb(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [a]

GOLD, WHITE, INK = rgb("#FFC928"), [1, 1, 1, 1], rgb("#141B33")

def comp(t, **fields):
    return {"type": t, "fields": fields}

def rect(pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    return comp("RectTransform", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                anchoredPosition=list(pos), sizeDelta=list(size))

def ui(name, r, comps=(), children=(), ident=None, active=True):
    o = {"name": name, "layer": "UI", "components": [r] + list(comps), "children": list(children)}
    if ident:
        o = {"id": ident, **o}
    if not active:
        o["active"] = False
    return o

TEXT_KEYS = {"ENJOYING SKYLINE HERO?": "RateTitle", "Tap the stars to rate the game": "RateHint",
             "RATE US": "RateUs", "THANK YOU": "RateThanks"}

def text(name, value, size, pos, box, colour=WHITE, display=True, outline=0):
    fields = dict(text=value, fontSize=size, color=colour, alignment=4, raycastTarget=False)
    if display:
        fields["font"] = "display"
    if outline:
        fields.update(outline=outline, outlineColor=INK)
    comps = [comp("Text", **fields)]
    # Fixed texts follow the chosen language: their row in the translation table has this English.
    key = TEXT_KEYS.get(value)
    if key:
        comps.append(comp("UITextObserver", key=key))
    return ui(name, rect(pos, box), comps)

def button(name, label, sprite, method, pos, ident):
    return ui(name, rect(pos, (300, 88)),
              [comp("Image", color=WHITE, sprite=sprite),
               comp("Button", target="#ratepopup", component="RatePopUp_Kestrel", method=method),
               comp("ButtonPress", pressedSprite=sprite + "Pressed")],
              [text(name + "Label", label, 38, (0, 0), (300, 88), outline=2.5)], ident=ident, active=False)

def star(i):
    x = (i - 2) * 118
    return ui(str(i), rect((x, 20), (104, 104)),
              [comp("Image", color=WHITE, sprite="StarEmpty"),
               comp("Button", target="#ratepopup", component="RatePopUp_Kestrel", method="OnClickRate")],
              [ui("Highlight", rect(size=(104, 104)), [comp("Image", color=WHITE, sprite="StarFilled", raycastTarget=False)],
                  active=False)], ident="star%d" % i)

card = ui("Card", rect((0, 0), (720, 440)), [comp("Image", color=WHITE, sprite="Panel")], [
    text("Title", "ENJOYING SKYLINE HERO?", 56, (0, 160), (660, 70), GOLD, outline=4),
    text("Question", "Tap the stars to rate the game", 28, (0, 100), (660, 40), display=False),
    *[star(i) for i in range(5)],
    button("Rate", "RATE US", "ButtonGo", "OnClickRateButton", (0, -140), "ratebutton"),
    button("ThankYou", "THANK YOU", "ButtonAction", "OnClickThankYou", (0, -140), "thankyoubutton"),
])

popup = ui("RatePopUp", rect(stretch=True),
           [comp("Image", color=[0.03, 0.05, 0.1, 0.8]),
            comp("RatePopUp_Kestrel", Stars=["#star%d" % i for i in range(5)], RateButton="#ratebutton",
                 ThankYouButton="#thankyoubutton")],
           [card], ident="ratepopup")

with open("RatePopUp.json", "w") as f:
    json.dump(popup, f, indent=1)
    f.write("\n")
