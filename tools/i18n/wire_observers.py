#!/usr/bin/env python3
"""Gives every fixed label of the screen scenes a UITextObserver keyed by the row of ui_texts.tsv
that holds its English text. Labels without letters (numbers, counters, decorations) and the
labels the code writes (CODE_SET) are left alone; a label already observed keeps its key. Only
the observer components are added: the files keep their layout. The level scenes get their
labels through the HUD prefab (assets/prefabs/hud/make_hud.py).

    python3 tools/i18n/wire_observers.py
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ["Menu", "MenuNew", "Settings", "Splash", "Loading", "AllPopUpScene", "CharSetUp", "LevelSelectionNew",
          "Kidnap1", "Kidnap2", "classic/CharSel", "classic/LevelComplete", "classic/LevelFail",
          "classic/LevelSelection", "services/CharSel", "services/LevelComplete", "services/LevelFail",
          "services/LevelSelection", "services/Settings", "BaseScene"]
# Labels whose text the code sets (through LanguageHandler::Translate where it is fixed text; the
# language drop-down shows the table's language names).
CODE_SET = {"PlayerAvaiText", "LoadingText", "LanguageCaption", "LanguageOptionLabel"}
OBSERVER = "UITextObserver"


def keys_by_english():
    keys = {}
    for row in (ROOT / "tools/i18n/ui_texts.tsv").read_text(encoding="utf-8").splitlines()[1:]:
        cols = row.split("\t")
        keys.setdefault(cols[1], cols[0])
    return keys


def wire(obj, keys, missing):
    comps = obj.get("components", [])
    for i, c in enumerate(comps):
        if c.get("type") != "Text" or obj.get("name") in CODE_SET:
            continue
        text = c.get("fields", {}).get("text", "")
        if not re.search(r"[A-Za-z]", text) or any(o.get("type") == OBSERVER for o in comps):
            continue
        if text not in keys:
            missing.append(f"{obj.get('name')}: {text!r}")
            continue
        comps.insert(i + 1, {"type": OBSERVER, "fields": {"key": keys[text]}})
        break
    for child in obj.get("children", []):
        wire(child, keys, missing)


def main():
    keys, missing = keys_by_english(), []
    for name in SCENES:
        path = ROOT / "assets/scenes" / f"{name}.json"
        doc = json.loads(path.read_text(encoding="utf-8"))
        for obj in doc["objects"]:
            wire(obj, keys, missing)
        path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    for m in missing:
        print("no row for", m, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
