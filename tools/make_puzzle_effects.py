#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the picture puzzle's sounds and sparkles (standard library only), into
assets/puzzle/:

    open.ogg      a picture opens: a soft rising swoosh ending in a pluck
    sparkle.ogg   the grid greets a solved picture: a run of little bells
    sparkles.png  the celebration's flip-book: 4 x 2 frames of a twinkling four-point star,
                  white with the glow in its alpha (it is drawn adding light); frames count
                  from the bottom-left frame along the row, so the bottom row holds 0 to 3
    glow.png      a soft round glow, for the celebration's drifting lights

The solve itself plays the app's fanfare, assets/sounds/win.ogg. Like the app's other
sounds these are 22050 Hz mono 16-bit WAV, normalised to -3 dB; running the script again
gives the same files.
"""

import math
import os
import random
import struct
import sys
import subprocess
import wave

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "puzzle")
RATE = 22050
PEAK = 10 ** (-3 / 20)


def write(name, samples):
    top = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / top * PEAK * 32767))) for s in samples)
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print("wrote", os.path.relpath(path, ROOT))


def swoosh():
    rng = random.Random(7)
    n = int(RATE * 0.45)
    out, phase, low = [], 0.0, 0.0
    for i in range(n):
        t = i / n
        freq = 260 + 700 * t * t
        phase += 2 * math.pi * freq / RATE
        low += 0.08 * (rng.uniform(-1, 1) - low)  # softened noise: air
        envelope = math.sin(math.pi * min(t / 0.8, 1.0)) ** 2
        out.append(envelope * (0.55 * math.sin(phase) + 0.6 * low))
    # The pluck at the end: a short, bright note that dies away.
    m = int(RATE * 0.25)
    for i in range(m):
        t = i / RATE
        out.append(0.7 * math.exp(-t * 18) * (math.sin(2 * math.pi * 988 * t) + 0.3 * math.sin(2 * math.pi * 1976 * t)))
    return out


def bells():
    notes = [1047, 1319, 1568, 2093, 2637]  # C6 E6 G6 C7 E7
    step = int(RATE * 0.085)
    n = step * len(notes) + int(RATE * 0.6)
    out = [0.0] * n
    for k, f in enumerate(notes):
        start = k * step
        for i in range(n - start):
            t = i / RATE
            out[start + i] += math.exp(-t * 7) * (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 2.76 * f * t))
    return out


def star(x, y, scale, turn):
    """Brightness 0..1 of a four-point star of radius `scale` (frame units) at x, y."""
    c, s = math.cos(turn), math.sin(turn)
    u, v = x * c + y * s, -x * s + y * c
    r = math.hypot(u, v)
    value = math.exp(-((r / (0.22 * scale)) ** 2))
    for a, b in ((u, v), (v, u)):
        along = abs(a) / scale
        if along < 1:
            width = 0.09 * scale * (1 - along) + 1e-6
            value = max(value, (1 - along) ** 1.5 * math.exp(-((b / width) ** 2)))
    return min(1.0, value)


def write_png(name, width, height, alpha_at):
    data = bytearray(width * height * 4)
    for y in range(height):
        for x in range(width):
            a = int(round(255 * alpha_at(x, y)))
            data[(y * width + x) * 4:(y * width + x) * 4 + 4] = bytes((255, 255, 255, a))
    path = os.path.join(OUT, name)
    pnglib.write(path, pnglib.Image(width, height, 4, bytes(data)))
    print("wrote", os.path.relpath(path, ROOT))


def sparkle_sheet():
    side, cols, rows = 64, 4, 2

    def alpha(x, y):
        col, row_from_top = x // side, y // side
        frame = (rows - 1 - row_from_top) * cols + col
        t = frame / (cols * rows - 1)
        scale = 0.5 + 0.45 * math.sin(math.pi * t)  # grows, then fades back
        fx = (x % side + 0.5) / side * 2 - 1
        fy = (y % side + 0.5) / side * 2 - 1
        return star(fx, fy, scale, math.radians(12 * frame))

    write_png("sparkles.png", side * cols, side * rows, alpha)


def glow():
    side = 64

    def alpha(x, y):
        r = math.hypot((x + 0.5) / side * 2 - 1, (y + 0.5) / side * 2 - 1)
        return max(0.0, 1 - r) ** 2

    write_png("glow.png", side, side, alpha)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("open.wav", swoosh())
    write("sparkle.wav", bells())
    # Shipped as Ogg Vorbis, like every sound of the app.
    subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "encode_ogg.sh"),
                    os.path.join(OUT, "open.wav"), os.path.join(OUT, "sparkle.wav")], check=True)
    sparkle_sheet()
    glow()


if __name__ == "__main__":
    main()
