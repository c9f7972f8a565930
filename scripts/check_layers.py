#!/usr/bin/env python3
"""Checks the layers of the source tree by its include lines.

Dependencies point one way, game -> sdk -> engine, and the libraries the engine wraps (SDL, GL,
Bullet, Recast/Detour, SQLite, curl, CLI11) are reached only from inside engine/: neither directly
nor through an engine header that includes one of them.

Usage: check_layers.py [ROOT]    (ROOT defaults to the repository holding this script)
Prints "path:line: message" for every offending include and exits 1 if there is one, else 0.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Which layers a folder must not include. A layer's headers are written from its own include root:
# "engine/..." and "sdk/...", while game code names its subsystem folders ("hero/...") or "game/...".
LOWER_LAYERS = {
    "engine": ("game", "sdk"),
    "sdk": ("game",),
}

# Libraries private to the engine, matched against the include path as written.
PRIVATE_LIBRARIES = [
    ("SDL", re.compile(r"^(SDL2/|SDL(_\w+)?\.h$)")),
    ("GL", re.compile(r"^(GL|GLES\w*|EGL|KHR|epoxy)/")),
    ("Bullet", re.compile(r"^(bt\w*\.h$|Bullet\w*/|LinearMath/)")),
    ("Recast/Detour", re.compile(r"^(Recast\w*\.h$|Detour\w*\.h$|recastnavigation/)")),
    ("SQLite", re.compile(r"^sqlite3\w*\.h$")),
    ("curl", re.compile(r"^curl/")),
    ("CLI11", re.compile(r"^CLI/")),
]

# Folders outside the engine that must not see those libraries. Other programs under apps/ (servers,
# tools) are not built on the engine and may use what they need.
ABOVE_ENGINE = ("sdk", "game", "apps/skylinehero")


def sources(root, folder):
    base = os.path.join(root, folder)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(dirpath, name), root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == '"', m.group(2).strip()


def private_library(target):
    for name, pattern in PRIVATE_LIBRARIES:
        if pattern.search(target):
            return name
    return None


class Tree:
    def __init__(self, root):
        self.root = root
        game = os.path.join(root, "game")
        self.game_entries = set(os.listdir(game)) if os.path.isdir(game) else set()
        self._exposes = {}

    def exists(self, relative):
        return os.path.isfile(os.path.join(self.root, relative))

    def beside(self, path, quoted, target):
        """The file a quoted include finds next to the including file, if any."""
        if not quoted:
            return None
        candidate = os.path.normpath(os.path.join(os.path.dirname(path), target))
        return candidate if self.exists(candidate) else None

    def layer_of(self, path, quoted, target):
        """The layer ("game", "sdk", "engine") whose header an include names, or None."""
        found = self.beside(path, quoted, target)
        if found:
            return found.split(os.sep, 1)[0]
        first = target.split("/", 1)[0]
        if first in ("engine", "sdk", "game"):
            return first
        if first in self.game_entries:
            return "game"
        return None

    def engine_header(self, path, quoted, target):
        found = self.beside(path, quoted, target)
        if found and found.startswith("engine" + os.sep):
            return found
        if target.startswith("engine/") and self.exists(target):
            return os.path.normpath(target)
        return None

    def exposes(self, header, seen=None):
        """The private library an engine header includes, directly or through other engine headers."""
        if header in self._exposes:
            return self._exposes[header]
        seen = seen or set()
        seen.add(header)
        found = None
        for _, quoted, target in includes(self.root, header):
            found = private_library(target)
            inner = self.engine_header(header, quoted, target)
            if not found and inner and inner not in seen:
                found = self.exposes(inner, seen)
                found = found and f"{found} (through {inner})"
            if found:
                break
        self._exposes[header] = found
        return found


def check_lower_layers(tree, folder, forbidden):
    for path in sources(tree.root, folder):
        for number, quoted, target in includes(tree.root, path):
            layer = tree.layer_of(path, quoted, target)
            if layer in forbidden:
                yield f'{path}:{number}: includes the {layer} header "{target}"; {folder}/ must not depend on {layer}/'


def check_private_libraries(tree, folder):
    for path in sources(tree.root, folder):
        for number, quoted, target in includes(tree.root, path):
            library = private_library(target)
            if library:
                yield f'{path}:{number}: includes {library} ("{target}"), which only engine/ may use'
                continue
            header = tree.engine_header(path, quoted, target)
            exposed = header and tree.exposes(header)
            if exposed:
                yield f'{path}:{number}: includes "{target}", an engine-internal header exposing {exposed}'


def check(root):
    tree = Tree(root)
    for folder, forbidden in LOWER_LAYERS.items():
        yield from check_lower_layers(tree, folder, forbidden)
    for folder in ABOVE_ENGINE:
        yield from check_private_libraries(tree, folder)


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    if not os.path.isdir(os.path.join(root, "engine")):
        print(f"check_layers: {root} holds no engine/ folder", file=sys.stderr)
        return 2
    problems = list(check(root))
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} forbidden include(s)")
        return 1
    print("check_layers: the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
