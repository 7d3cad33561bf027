# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Minimal PNG reading and writing for the content tools (standard library only).

Reads 8-bit, non-interlaced PNGs of any colour type except palette, which is all that
rsvg-convert and these tools produce, and writes 8-bit grey, RGB or RGBA images.
"""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"
_CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}


class Image:
    """Pixels as one bytes-like row-major buffer, top row first, `channels` bytes a pixel."""

    def __init__(self, width, height, channels, data):
        self.width = width
        self.height = height
        self.channels = channels
        self.data = data

    def grey(self):
        """A one-byte-a-pixel luma copy, composited over white where there is alpha."""
        w, h, c, d = self.width, self.height, self.channels, self.data
        n = w * h
        out = bytearray(n)
        if c == 1:
            out[:] = d
        elif c == 2:
            for i in range(n):
                v, a = d[2 * i], d[2 * i + 1]
                out[i] = (v * a + 255 * (255 - a)) // 255
        else:
            for i in range(n):
                p = i * c
                r, g, b = d[p], d[p + 1], d[p + 2]
                a = d[p + 3] if c == 4 else 255
                y = (299 * r + 587 * g + 114 * b) // 1000
                out[i] = (y * a + 255 * (255 - a)) // 255
        return out

    def max_channel(self):
        """A one-byte-a-pixel copy holding the brightest of R, G and B (over white).

        The app treats a pixel as outline only when all three channels are dark, that is
        when the brightest channel is dark, so this is what a fill actually stops at.
        """
        w, h, c, d = self.width, self.height, self.channels, self.data
        if c <= 2:
            return self.grey()
        n = w * h
        out = bytearray(n)
        for i in range(n):
            p = i * c
            m = max(d[p], d[p + 1], d[p + 2])
            a = d[p + 3] if c == 4 else 255
            out[i] = (m * a + 255 * (255 - a)) // 255
        return out


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read(path):
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:8] != _SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    pos = 8
    idat = []
    width = height = ctype = None
    while pos < len(blob):
        (length,) = struct.unpack(">I", blob[pos:pos + 4])
        kind = blob[pos + 4:pos + 8]
        body = blob[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in _CHANNELS or interlace:
                raise ValueError(f"{path}: only 8-bit, non-palette, non-interlaced PNGs are read")
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError(f"{path}: no IHDR chunk")
    raw = zlib.decompress(b"".join(idat))
    c = _CHANNELS[ctype]
    stride = width * c
    out = bytearray(height * stride)
    prev = bytearray(stride)
    src = 0
    for y in range(height):
        ftype = raw[src]
        line = bytearray(raw[src + 1:src + 1 + stride])
        src += 1 + stride
        if ftype == 1:
            for i in range(c, stride):
                line[i] = (line[i] + line[i - c]) & 255
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif ftype == 3:
            for i in range(stride):
                left = line[i - c] if i >= c else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif ftype == 4:
            for i in range(stride):
                left = line[i - c] if i >= c else 0
                upleft = prev[i - c] if i >= c else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 255
        elif ftype != 0:
            raise ValueError(f"{path}: bad filter type {ftype} on row {y}")
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return Image(width, height, c, out)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def write(path, image):
    """Writes `image` with the Up filter on every row (good for flat line art)."""
    ctype = {1: 0, 3: 2, 2: 4, 4: 6}[image.channels]
    stride = image.width * image.channels
    d = image.data
    raw = bytearray()
    prev = bytes(stride)
    for y in range(image.height):
        line = d[y * stride:(y + 1) * stride]
        raw.append(2)
        raw.extend(bytes((a - b) & 255 for a, b in zip(line, prev)))
        prev = line
    ihdr = struct.pack(">IIBBBBB", image.width, image.height, 8, ctype, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))
