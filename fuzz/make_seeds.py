#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the committed seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Every seed is made here: small PNGs of each colour type, depth and interlacing (written by
hand with zlib), JPEGs of each sampling and progressive (through a small TurboJPEG helper
compiled on the fly), texts of the stored history, Base64, content files, session scripts
and preference rows. Run it again after changing it; it replaces the corpus folders.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# PNG -------------------------------------------------------------------------------------

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def sample(x, y, c, depth):
    top = (1 << depth) - 1
    return ((x * 7 + y * 13 + c * 5) * 37) % (top + 1)


def pack_row(values, depth):
    if depth >= 8:
        out = b""
        for v in values:
            out += struct.pack(">H", v) if depth == 16 else bytes([v])
        return out
    bits, out, acc, n = depth, bytearray(), 0, 0
    for v in values:
        acc = (acc << bits) | v
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def raw_rows(width, height, colour, depth, xs=None, ys=None):
    xs = xs if xs is not None else range(width)
    ys = ys if ys is not None else range(height)
    data = b""
    for i, y in enumerate(ys):
        values = []
        for x in xs:
            for c in range(CHANNELS[colour]):
                values.append(sample(x, y, c, depth) if colour != 3 else (x + y) % min(4, 1 << depth))
        kind = i % 2 if depth >= 8 else 0
        data += bytes([kind]) + filter_row(pack_row(values, depth), kind, depth, colour)
    return data


def filter_row(row, kind, depth, colour):
    # Rows are left as they are (filter None) or filtered with Sub, which needs only the byte
    # distance of one pixel.
    if kind == 0:
        return row
    bpp = max(1, CHANNELS[colour] * depth // 8)
    return bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 0xFF for i in range(len(row)))


def png(width, height, colour, depth, interlace=False, extra=b""):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlace else 0)
    body = b""
    if interlace:
        for x0, y0, dx, dy in ADAM7:
            xs, ys = list(range(x0, width, dx)), list(range(y0, height, dy))
            if xs and ys:
                body += raw_rows(width, height, colour, depth, xs, ys)
    else:
        body = raw_rows(width, height, colour, depth)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    if colour == 3:
        out += chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]))
        out += chunk(b"tRNS", bytes([255, 128, 0]))
    out += extra
    out += chunk(b"IDAT", zlib.compress(body, 9)) + chunk(b"IEND", b"")
    return out


def png_seeds():
    kinds = [(0, 1), (0, 2), (0, 4), (0, 8), (0, 16), (2, 8), (2, 16), (3, 1), (3, 2), (3, 8), (4, 8), (4, 16),
             (6, 8), (6, 16)]
    for colour, depth in kinds:
        put("png", f"c{colour}-d{depth}.png", png(5, 3, colour, depth))
    put("png", "interlaced-rgba.png", png(9, 9, 6, 8, interlace=True))
    put("png", "interlaced-grey2.png", png(11, 6, 0, 2, interlace=True))
    put("png", "grey-trns.png", png(4, 4, 0, 8, extra=chunk(b"tRNS", struct.pack(">H", 3))))
    put("png", "text-chunks.png", png(2, 2, 2, 8, extra=chunk(b"tEXt", b"Title\0A page") +
                                      chunk(b"gAMA", struct.pack(">I", 45455))))
    whole = png(6, 4, 6, 8)
    put("png", "truncated.png", whole[: len(whole) // 2])
    put("png", "huge-claim.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)))
    # A header that claims a large picture the data does not hold.
    put("png", "short-data.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4000, 4000, 8, 2, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(b"\0" * 200)) + chunk(b"IEND", b""))


# JPEG ------------------------------------------------------------------------------------

JPEG_HELPER = r"""
#include <turbojpeg.h>
#include <cstdio>
#include <cstdlib>
#include <vector>
int main(int argc, char** argv) {
  int w = atoi(argv[1]), h = atoi(argv[2]), samp = atoi(argv[3]), quality = atoi(argv[4]), flags = atoi(argv[5]);
  std::vector<unsigned char> px(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    px[i * 4] = (i * 37) & 255; px[i * 4 + 1] = (i * 11) & 255; px[i * 4 + 2] = (i * 3) & 255; px[i * 4 + 3] = 255;
  }
  tjhandle t = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  if (tjCompress2(t, px.data(), w, 0, h, TJPF_RGBA, &out, &size, samp, quality, flags) != 0) return 1;
  fwrite(out, 1, size, stdout);
  return 0;
}
"""


def jpeg_seeds():
    with tempfile.TemporaryDirectory() as tmp:
        src, exe = os.path.join(tmp, "j.cpp"), os.path.join(tmp, "j")
        with open(src, "w") as f:
            f.write(JPEG_HELPER)
        subprocess.run(["g++", "-O1", src, "-o", exe, "-lturbojpeg"], check=True)
        # Sampling: 0 4:4:4, 1 4:2:2, 2 4:2:0, 3 grey, 4 4:4:0, 5 4:1:1. Flag 16384: progressive.
        for samp in range(6):
            for progressive in (0, 16384):
                data = subprocess.run([exe, "13", "9", str(samp), "80", str(progressive)], check=True,
                                      capture_output=True).stdout
                put("jpeg", f"s{samp}{'-progressive' if progressive else ''}.jpg", data)
        data = subprocess.run([exe, "16", "16", "2", "40", "0"], check=True, capture_output=True).stdout
        put("jpeg", "truncated.jpg", data[: len(data) * 2 // 3])
        # A start-of-frame claiming 65535 x 65535.
        sof = data.find(b"\xff\xc0")
        if sof >= 0:
            huge = bytearray(data)
            huge[sof + 5:sof + 9] = b"\xff\xff\xff\xff"
            put("jpeg", "huge-claim.jpg", bytes(huge))


# Texts -----------------------------------------------------------------------------------

def text_seeds():
    for i, t in enumerate(["512,300", "12.7,40.25", "-1e5,+3", " 1 , 2 ", "10,20,30", "12", "", "nan,1",
                           "1e39,0", "0x10,5", "1,,2", "3.4028235e38,-1.17549435e-38"]):
        put("position_text", f"p{i:02}", t)
    for i, t in enumerate(["255,0,0,255", "0,0,0,0", "255,0,0", "256,0,0,0", " 1, 2 ,3,4,5", "-0,0,0,0",
                           "+7,8,9,10", "1.5,2,3,4", "255,255,255,255,"]):
        put("colour_text", f"c{i:02}", t)
    for i, t in enumerate(["", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "QUJD\n", "====", "Zh==", "Zm9v=", "A+/="]):
        put("base64", f"b{i:02}", t)


def content_seeds():
    with open(os.path.join(ROOT, "assets", "catalogue.json"), "rb") as f:
        put("catalogue", "assets.json", f.read())
    with open(os.path.join(ROOT, "assets", "palettes.json"), "rb") as f:
        put("palettes", "assets.json", f.read())
    with open(os.path.join(ROOT, "assets", "settings.json"), "rb") as f:
        put("settings", "assets.json", f.read())
    catalogues = [
        {"albums": [{"name": "A", "tiles": [
            {"promo": True, "picture": "pages/page.png", "link": "https://www.example.com/x", "scale": [1, 1, 1]},
            {"picture": "pages/page.png", "scale": [0.5, 0.75, 1]}]}]},
        {"albums": [{"tiles": []}, {"tiles": [{"picture": "pages/page.png"}]}]},
        {"albums": [{"tiles": [{"picture": "pages/page.png", "promo": "yes"}]}]},
        {"albums": [{"tiles": [{"picture": 5}]}]},
        {"albums": [{"tiles": [{"picture": "pages/missing.png"}]}]},
        {"albums": [{"tiles": [{"picture": "pages/page.png", "scale": [1, 2]}]}]},
        {"albums": 3},
    ]
    for i, c in enumerate(catalogues):
        put("catalogue", f"c{i:02}.json", json.dumps(c))
    put("catalogue", "broken.json", '{"albums": [{"tiles": [{"picture": "pages/pa')
    palettes = [
        {"bucket": [{"color": "#FF0000", "picture": "pens/red.png", "sound": "sounds/red.wav"}],
         "brush": [{"color": "#00ff0080", "picture": "pens/red.png"}]},
        {"bucket": [], "brush": []},
        {"bucket": [{"color": "red", "picture": "pens/red.png"}], "brush": []},
        {"bucket": [{"color": "#FF0000", "picture": "pens/red.png", "sound": 3}], "brush": []},
        {"bucket": [{"color": "#FF0000", "picture": "pens/red.png", "sound": "sounds/none.wav"}], "brush": []},
        {"bucket": [{"color": "#FF0000"}]},
    ]
    for i, p in enumerate(palettes):
        put("palettes", f"p{i:02}.json", json.dumps(p))
    settings = [
        {"productName": "Book", "packageIdentifier": "org.x", "storeHost": "https://s.example",
         "privacyLink": "https://p.example/privacy", "shareText": "Look!"},
        {"storeHost": 5},
        {},
        [1, 2],
    ]
    for i, s in enumerate(settings):
        put("settings", f"s{i:02}.json", json.dumps(s))
    put("settings", "not-json.json", "productName = Book")


def script_seeds():
    with open(os.path.join(ROOT, "assets", "scripts", "demo.txt"), "rb") as f:
        put("script", "demo.txt", f.read())
    put("script", "every-command.txt", "\n".join([
        "# every command once", "frames 3", "tap 10 20", "down 1.5 2.5", "move 3 4", "up",
        "drag 0 0 100 100 10", "pinch 50 50 10 80 5", "key back", "click Play Button",
        "screenshot shots/#1.png", "save-page page.png", "quit", ""]))
    put("script", "bad-lines.txt", "frames -1\ntap 1\nkey home\nfrobnicate\r\n")
    put("script", "windows.txt", "frames 1\r\ntap 1e3 -5\r\n  # note\r\n")


# Preference rows for the history loader --------------------------------------------------

def history_seeds():
    # One row: a key byte (album bit, tile in bits 1-2, suffix in bits 3-5: pointer, size,
    # position, oldColor, newColor; element number in the next byte for element keys), a type
    # byte (below 240: 0 int, 1 float, 2 text by remainder), a value-kind byte and the value.
    def key(album, tile, suffix, element=None):
        b = bytes([album | (tile << 1) | (suffix << 3)])
        return b + (bytes([element]) if element is not None else b"")

    def int_row(k, v):
        return k + bytes([0, 0]) + struct.pack(">i", v)

    def text_row(k, t):
        t = t.encode()
        return k + bytes([2, 3, len(t)]) + t

    good = int_row(key(0, 0, 0), 1) + int_row(key(0, 0, 1), 2)
    for e in range(2):
        good += text_row(key(0, 0, 2, e), f"{e * 10}.5,{e}") + text_row(key(0, 0, 3, e), "255,255,255,255")
        good += text_row(key(0, 0, 4, e), "255,0,0,255")
    put("history_store", "two-elements", good)
    put("history_store", "negative-size", int_row(key(0, 2, 1), -5) + int_row(key(0, 2, 0), -7))
    put("history_store", "wrong-types", key(0, 0, 1) + bytes([2, 3, 1]) + b"9" + key(0, 0, 0) + bytes([1, 2]) +
        struct.pack(">II", 0x7FF80000, 0))
    put("history_store", "odd-type-tag", key(0, 1, 1) + bytes([250]) + struct.pack(">I", 77) + bytes([0]) +
        struct.pack(">i", 3))


def store_seeds():
    import sqlite3
    with tempfile.TemporaryDirectory() as tmp:
        for name, wal in (("rollback", False), ("wal", True)):
            path = os.path.join(tmp, name + ".sqlite")
            db = sqlite3.connect(path)
            if wal:
                db.execute("PRAGMA journal_mode=WAL")
            db.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")
            db.executemany("INSERT INTO preferences VALUES (?, ?, ?)",
                           [("ImageId", 0, 12), ("hueValue", 1, 0.5), ("Clear", 2, "iVBORw0KGgo=")])
            db.commit()
            db.close()
            with open(path, "rb") as f:
                put("store_file", name + ".sqlite", f.read())
        put("store_file", "empty", b"")
        put("store_file", "text", "not a database at all")


# Pictures of the user's own -------------------------------------------------------------

def grey_png(width, height, pixel):
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(width)) for y in range(height))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def with_orientation(jpeg, orientation):
    """The JPEG with an Exif block saying how to turn it upright, right after its SOI."""
    tiff = b"MM\0\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1)
    tiff += struct.pack(">HHII", 0x0112, 3, 1, orientation << 16) + struct.pack(">I", 0)
    body = b"Exif\0\0" + tiff
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body + jpeg[2:]


def page_import_seeds():
    # Every picture seed, then line art as a child draws it and as a phone photographs it.
    for kind in ("png", "jpeg"):
        folder = os.path.join(CORPUS, kind)
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                put("page_import", name, f.read())
    ring = lambda x, y: 0 if abs(((x - 20) ** 2 + (y - 15) ** 2) ** 0.5 - 10) < 1.5 else 255
    put("page_import", "line-art.png", grey_png(40, 30, ring))
    scan = lambda x, y: max(0, min(255, (ring(x, y) * 3 // 4) + 40 + (x * 7 + y * 13) % 23 - y))
    put("page_import", "photographed.png", grey_png(40, 30, scan))
    with open(os.path.join(CORPUS, "jpeg", "s0.jpg"), "rb") as f:
        plain = f.read()
    for orientation in (3, 6, 8):
        put("page_import", f"exif-{orientation}.jpg", with_orientation(plain, orientation))


def main():
    if os.path.isdir(CORPUS):
        shutil.rmtree(CORPUS)
    png_seeds()
    jpeg_seeds()
    text_seeds()
    content_seeds()
    script_seeds()
    history_seeds()
    store_seeds()
    page_import_seeds()
    count = sum(len(files) for _, _, files in os.walk(CORPUS))
    print(f"make_seeds: {count} seeds in {os.path.relpath(CORPUS, ROOT)}")


if __name__ == "__main__":
    sys.exit(main())
