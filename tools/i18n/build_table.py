#!/usr/bin/env python3
"""Builds the translation table assets/resources/MultiLanguageData.txt from the rows files.

The table is this folder's ui_texts.tsv followed by every other tools/**/*_texts.tsv fragment
(sorted by path), each with the header "Key<TAB>English<TAB>Spanish<TAB>French<TAB>German".
Fragment headers are dropped; a key that is already in the table is reported and skipped (the
game would use the first row anyway). Run it again after changing or adding a fragment and
commit the output.

    python3 tools/i18n/build_table.py          # writes the table
    python3 tools/i18n/build_table.py --check  # fails when the committed table is stale
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
HEADER = ["Key", "English", "Spanish", "French", "German"]
OWN = ROOT / "tools" / "i18n" / "ui_texts.tsv"
OUT = ROOT / "assets" / "resources" / "MultiLanguageData.txt"


def fragments():
    others = sorted(p for p in (ROOT / "tools").rglob("*_texts.tsv") if p != OWN)
    return [OWN] + others


def rows_of(path, problems):
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        columns = line.split("\t")
        if columns == HEADER:
            continue
        where = f"{path.relative_to(ROOT)}:{number}"
        if len(columns) != len(HEADER) or not all(c.strip() for c in columns):
            problems.append(f"{where}: expected {len(HEADER)} non-empty tab-separated columns")
            continue
        rows.append((where, columns))
    return rows


def build():
    problems, seen, lines = [], {}, ["\t".join(HEADER)]
    for path in fragments():
        for where, columns in rows_of(path, problems):
            key = columns[0]
            if key in seen:
                problems.append(f"{where}: key {key!r} is already given at {seen[key]}; skipped")
                continue
            seen[key] = where
            lines.append("\t".join(columns))
    return "\n".join(lines) + "\n", problems


def main():
    text, problems = build()
    for p in problems:
        print(p, file=sys.stderr)
    if "--check" in sys.argv[1:]:
        current = OUT.read_text(encoding="utf-8") if OUT.exists() else ""
        if current != text:
            print(f"{OUT.relative_to(ROOT)} is stale: run tools/i18n/build_table.py", file=sys.stderr)
            return 1
        return 1 if problems else 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text, encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {text.count(chr(10)) - 1} keys")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
