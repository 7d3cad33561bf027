#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of a real window for the window stage: reads what `xwd` wrote (ZPixmap, 24 or 32
bits a pixel, as an X server at depth 24 gives it), saves it as a PNG, and compares two of them
over a rectangle.

  shot.py png IN.xwd OUT.png
  shot.py differ A B [X Y W H]   prints the share of pixels that differ (0 to 1); A and B are
                                  xwd pictures or PNG files (8-bit RGB or RGBA, as the app's
                                  own screenshots); the rectangle is in pixels, top-left origin
"""
import struct
import sys
import zlib


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format = fields[0], fields[1], fields[2]
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit(f"{path}: not a ZPixmap xwd picture of 24 or 32 bits a pixel")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    # The usual case, 32 bits a pixel with the channels in whole bytes: sliced, not looped.
    fast = step == 4 and {red_mask, green_mask, blue_mask} == {0xFF0000, 0xFF00, 0xFF}
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = bytearray(width * 3)
        if fast:
            for channel, shift_by in ((0, rs), (1, gs), (2, bs)):
                at = shift_by // 8 if order == "little" else 3 - shift_by // 8
                row[channel::3] = line[at::4]
            rows.append(bytes(row))
            continue
        for x in range(width):
            v = int.from_bytes(line[x * step:x * step + step], order)
            row[x * 3] = (v & red_mask) >> rs
            row[x * 3 + 1] = (v & green_mask) >> gs
            row[x * 3 + 2] = (v & blue_mask) >> bs
        rows.append(bytes(row))
    return width, height, rows


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA PNG files without interlacing are read")
    step = 4 if colour == 6 else 3
    stride = width * step
    raw = zlib.decompress(idat)
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 2:
            line = bytearray((x + y) & 255 for x, y in zip(line, prev))
        elif kind:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                b = prev[i]
                c = prev[i - step] if i >= step else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                else:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rgb = bytearray(width * 3)
        for channel in range(3):
            rgb[channel::3] = line[channel::step]
        rows.append(bytes(rgb))
    return width, height, rows


def read(path):
    return read_png(path) if path.endswith(".png") else read_xwd(path)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def differ(a, b, rect):
    wa, ha, ra = a
    wb, hb, rb = b
    if (wa, ha) != (wb, hb):
        return 1.0
    x0, y0, w, h = rect if rect else (0, 0, wa, ha)
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(wa, x0 + w), min(ha, y0 + h)
    total = changed = 0
    for y in range(y0, y1):
        la, lb = ra[y][x0 * 3:x1 * 3], rb[y][x0 * 3:x1 * 3]
        total += x1 - x0
        if la == lb:
            continue
        for x in range(x1 - x0):
            if la[x * 3:x * 3 + 3] != lb[x * 3:x * 3 + 3]:
                changed += 1
    return changed / total if total else 0.0


def main(argv):
    if len(argv) == 4 and argv[1] == "png":
        write_png(argv[3], *read_xwd(argv[2]))
    elif len(argv) in (4, 8) and argv[1] == "differ":
        rect = tuple(int(float(v)) for v in argv[4:8]) if len(argv) == 8 else None
        print(f"{differ(read(argv[2]), read(argv[3]), rect):.5f}")
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
