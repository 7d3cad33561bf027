#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the content files before they ship: assets/catalogue.json, palettes.json and
settings.json are well formed, and every picture and sound they name exists and is of
the expected kind. Each fault names the file, the entry and the field.

    tools/check_content.py [ASSETS_DIR]     # default: the assets/ folder of this tree

Exits 1 if anything is wrong, after listing every fault it found.
"""

import json
import os
import re
import struct
import sys
import wave

HEX = re.compile(r"^#[0-9A-Fa-f]{6}$")
FIRST_PAGE_TILE = 10  # the album menu places page tiles from index 10 on


class Checker:
    def __init__(self, root):
        self.root = root
        self.faults = []

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    def load(self, name):
        path = os.path.join(self.root, name)
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.fault(name, f"cannot be read as JSON ({e})")
            return None

    def asset(self, where, rel, kind):
        """Checks that `rel` is a relative path to an existing file of `kind` (png or wav)."""
        if not isinstance(rel, str) or not rel:
            self.fault(where, "must be a relative file path")
            return
        if os.path.isabs(rel) or ".." in rel.replace("\\", "/").split("/"):
            self.fault(where, f"{rel!r} must stay inside the assets folder")
            return
        path = os.path.join(self.root, rel)
        if not os.path.isfile(path):
            self.fault(where, f"{rel} does not exist")
            return
        if kind == "png":
            with open(path, "rb") as f:
                head = f.read(24)
            if head[:8] != b"\x89PNG\r\n\x1a\n":
                self.fault(where, f"{rel} is not a PNG file")
                return
            return struct.unpack(">II", head[16:24])
        if kind == "wav":
            try:
                with wave.open(path) as w:
                    form = (w.getframerate(), w.getnchannels(), w.getsampwidth())
                    seconds = w.getnframes() / w.getframerate()
            except (wave.Error, EOFError) as e:
                self.fault(where, f"{rel} is not a readable WAV file ({e})")
                return
            if form != (22050, 1, 2):
                self.fault(where, f"{rel} is {form[0]} Hz, {form[1]} channel(s), {8 * form[2]}-bit; expected 22050 Hz mono 16-bit")
            if seconds > 2.0:
                self.fault(where, f"{rel} lasts {seconds:.2f} s; effects and names should be short")

    def link(self, where, value):
        if not isinstance(value, str) or not value.startswith("https://") or len(value) <= len("https://"):
            self.fault(where, "must be an https:// address")

    def catalogue(self):
        name = "catalogue.json"
        data = self.load(name)
        if data is None:
            return
        albums = data.get("albums") if isinstance(data, dict) else None
        if not isinstance(albums, list) or not albums:
            self.fault(name, '"albums" must be a non-empty list')
            return
        for a, album in enumerate(albums):
            at = f"{name} albums[{a}]"
            if not isinstance(album, dict):
                self.fault(at, "must be an object")
                continue
            if not isinstance(album.get("name"), str) or not album["name"]:
                self.fault(f"{at}.name", "must be a non-empty text")
            tiles = album.get("tiles")
            if not isinstance(tiles, list):
                self.fault(f"{at}.tiles", "must be a list")
                continue
            pages = 0
            for t, tile in enumerate(tiles):
                where = f"{at}.tiles[{t}]"
                if not isinstance(tile, dict):
                    self.fault(where, "must be an object")
                    continue
                promo = tile.get("promo", False)
                if not isinstance(promo, bool):
                    self.fault(f"{where}.promo", "must be true or false")
                    promo = False
                self.asset(f"{where}.picture", tile.get("picture"), "png")
                scale = tile.get("scale", [1, 1, 1])
                if (not isinstance(scale, list) or len(scale) != 3
                        or not all(isinstance(v, (int, float)) and not isinstance(v, bool) and v > 0 for v in scale)):
                    self.fault(f"{where}.scale", "must be three positive numbers")
                if promo:
                    self.link(f"{where}.link", tile.get("link"))
                elif "link" in tile:
                    self.fault(f"{where}.link", "only promotional tiles open a link")
                if not promo:
                    pages += 1
                    if t < FIRST_PAGE_TILE:
                        self.fault(where, f"a page tile before index {FIRST_PAGE_TILE} is never shown")
            if a == 0 and pages == 0:
                self.fault(at, "the first album has no page to colour")

    def palettes(self):
        name = "palettes.json"
        data = self.load(name)
        if data is None:
            return
        for kind in ("bucket", "brush"):
            entries = data.get(kind) if isinstance(data, dict) else None
            if not isinstance(entries, list) or not entries:
                self.fault(f"{name} {kind}", "must be a non-empty list")
                continue
            for i, entry in enumerate(entries):
                where = f"{name} {kind}[{i}]"
                if not isinstance(entry, dict):
                    self.fault(where, "must be an object")
                    continue
                colour = entry.get("color")
                if not isinstance(colour, str) or not HEX.match(colour):
                    self.fault(f"{where}.color", "must be #RRGGBB")
                elif kind == "bucket" and colour.lower() == "#000000":
                    self.fault(f"{where}.color", "black is refused as a fill colour")
                if not isinstance(entry.get("name"), str) or not entry["name"]:
                    self.fault(f"{where}.name", "must be a non-empty text")
                self.asset(f"{where}.picture", entry.get("picture"), "png")
                self.asset(f"{where}.sound", entry.get("sound"), "wav")

    def settings(self):
        name = "settings.json"
        data = self.load(name)
        if data is None:
            return
        if not isinstance(data, dict):
            self.fault(name, "must be an object")
            return
        for key in ("productName", "packageIdentifier", "storeHost", "privacyLink", "shareText"):
            if not isinstance(data.get(key), str) or not data[key]:
                self.fault(f"{name}.{key}", "must be a non-empty text")
        if isinstance(data.get("storeHost"), str):
            self.link(f"{name}.storeHost", data["storeHost"])
            if data["storeHost"].count("/") > 2:
                self.fault(f"{name}.storeHost", "must be the host part only, with no path")
        if isinstance(data.get("privacyLink"), str):
            self.link(f"{name}.privacyLink", data["privacyLink"])
        ident = data.get("packageIdentifier")
        if isinstance(ident, str) and not re.match(r"^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$", ident):
            self.fault(f"{name}.packageIdentifier", "must look like org.example.app")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(here), "assets")
    c = Checker(root)
    c.catalogue()
    c.palettes()
    c.settings()
    for f in c.faults:
        print(f)
    print(f"content: {len(c.faults)} fault(s)" if c.faults else "content: catalogue, palettes and settings are sound")
    return 1 if c.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
