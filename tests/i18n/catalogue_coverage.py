#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text the app shows has a translation in every language: the template is made afresh
from the code and the content (tools/make_pot.sh), and each po/<language>.po must hold every
one of its texts, translated and not marked fuzzy, with the same named places ({name}) and
no texts the code no longer has. Usage: catalogue_coverage.py SOURCE_DIR"""
import os
import re
import subprocess
import sys
import tempfile

LANGUAGES = ["en", "fr", "de", "es", "it", "pt", "nl", "pl", "sv", "ru", "ar", "zh_CN"]
PLACE = re.compile(r"(?<!\{)\{([A-Za-z_]*)\}(?!\})")


def unquote(s):
    out, i = [], 1
    while i < len(s) - 1:
        c = s[i]
        if c == "\\":
            i += 1
            out.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(s[i], s[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """The entries of a .po file: (context, English) -> (translation, fuzzy, line)."""
    entries, entry, field = {}, {}, None

    def flush():
        if "msgid" in entry and entry["msgid"] != "":
            key = (entry.get("msgctxt"), entry["msgid"])
            entries[key] = (entry.get("msgstr", entry.get("msgstr[0]", "")), entry.get("fuzzy", False), entry["line"])

    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip():
                flush()
                entry, field = {}, None
            elif line.startswith("#,"):
                entry["fuzzy"] = "fuzzy" in line
            elif line.startswith("#~"):
                entry["obsolete"] = True
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                entry[field] += unquote(line)
            else:
                field, _, value = line.partition(" ")
                entry[field] = unquote(value)
                entry.setdefault("line", number)
        flush()
    return entries


def main(source):
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        pot = os.path.join(tmp, "colouring-book.pot")
        subprocess.run([os.path.join(source, "tools", "make_pot.sh"), pot], check=True)
        texts = read_po(pot)
        for language in LANGUAGES:
            path = os.path.join(source, "po", language + ".po")
            po = read_po(path)
            for key in texts:
                if key not in po:
                    failures.append(f"po/{language}.po: no entry for {key[1]!r} (run tools/make_pot.sh --update)")
                    continue
                text, fuzzy, line = po[key]
                where = f"po/{language}.po:{line}"
                if not text:
                    failures.append(f"{where}: {key[1]!r} has no translation")
                elif fuzzy:
                    failures.append(f"{where}: the translation of {key[1]!r} is marked fuzzy")
                elif sorted(PLACE.findall(text)) != sorted(PLACE.findall(key[1])):
                    failures.append(f"{where}: {text!r} does not have the named places of {key[1]!r}")
            for key, (_, _, line) in po.items():
                if key not in texts:
                    failures.append(f"po/{language}.po:{line}: {key[1]!r} is no longer a text of the app")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"catalogues: {len(texts)} texts, each translated in {', '.join(LANGUAGES)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
