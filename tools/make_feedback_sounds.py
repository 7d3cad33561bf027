#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the short sounds that go with the app's feedback, with the standard library only:
assets/sounds/kept.ogg (two notes up: kept in the album), saved.ogg (three bright notes:
saved to the gallery) and oops.ogg (two soft notes down: it could not be done).
Each note is a sine with a little of its octave, a quick attack and an exponential fall;
22050 Hz mono 16-bit like every sound of the app.

    tools/make_feedback_sounds.py [OUT_DIR]     # default: assets/sounds of this tree
"""

import math
import os
import struct
import sys
import subprocess
import wave

RATE = 22050


def note(freq, seconds, volume=0.6, fall=7.0):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.006)
        env = attack * math.exp(-fall * t)
        s = math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(4 * math.pi * freq * t)
        out.append(volume * env * s / 1.25)
    return out


def sequence(notes, gap):
    """Notes (freq, seconds) starting gap seconds apart, overlapping as they ring."""
    total = int(RATE * (gap * (len(notes) - 1) + max(s for _, s in notes)))
    mix = [0.0] * total
    for k, (freq, seconds) in enumerate(notes):
        start = int(RATE * gap * k)
        for i, v in enumerate(note(freq, seconds)):
            if start + i < total:
                mix[start + i] += v
    peak = max(abs(v) for v in mix) or 1.0
    return [v * 0.7 / peak for v in mix]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(here), "assets", "sounds")
    sounds = {
        "kept": sequence([(784.0, 0.35), (1046.5, 0.45)], 0.11),             # G5, C6
        "saved": sequence([(659.3, 0.3), (880.0, 0.3), (1318.5, 0.5)], 0.09),  # E5, A5, E6
        "oops": sequence([(440.0, 0.35), (349.2, 0.5)], 0.16),               # A4, F4
    }
    for name, samples in sounds.items():
        path = os.path.join(out, name + ".wav")
        write(path, samples)
        # Shipped as Ogg Vorbis, like every sound of the app.
        subprocess.run([os.path.join(here, "encode_ogg.sh"), path], check=True)
        print(path[:-4] + ".ogg")


if __name__ == "__main__":
    main(sys.argv)
