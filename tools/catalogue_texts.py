#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes, as a gettext template, the texts of the content files that the app shows: the
names of the album's themes and the titles of its pages (catalogue.json), the words that go
with a shared picture (settings.json), and the colour names the pens say when chosen
(palettes.json, in the context "colour name"; tools/make_colour_names.sh speaks them).
Usage: catalogue_texts.py catalogue.json"""
import json
import os
import sys


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(path):
    with open(path, encoding="utf-8") as f:
        catalogue = json.load(f)
    seen = {}
    for album in catalogue.get("albums", []):
        for theme in album.get("themes", []):
            seen.setdefault(theme["name"], "A theme of the album, on a chip above its pages")
        for tile in album.get("tiles", []):
            if tile.get("title"):
                seen.setdefault(tile["title"], "The title of a page, under its picture in the album")
    settings = os.path.join(os.path.dirname(path), "settings.json")
    with open(settings, encoding="utf-8") as f:
        share = json.load(f).get("shareText")
    print('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
    for text, comment in seen.items():
        print(f"#. {comment}\n#: assets/catalogue.json\nmsgid {quote(text)}\nmsgstr \"\"\n")
    colours = []
    with open(os.path.join(os.path.dirname(path), "palettes.json"), encoding="utf-8") as f:
        for pens in json.load(f).values():
            for pen in pens:
                if pen.get("name") and pen["name"] not in colours:
                    colours.append(pen["name"])
    for name in colours:
        print(f"#. A pen's colour, said aloud when the pen is chosen\n#: assets/palettes.json\n"
              f"msgctxt \"colour name\"\nmsgid {quote(name)}\nmsgstr \"\"\n")
    if share:
        print(f"#. Sent with a shared picture, as its subject and message\n#: assets/settings.json\n"
              f"msgid {quote(share)}\nmsgstr \"\"\n")


if __name__ == "__main__":
    main(sys.argv[1])
