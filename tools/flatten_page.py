#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rewrites a rendered page as an 8-bit grey PNG over white: line art needs no colour
channels, and the grey file is a quarter of the size. Usage: flatten_page.py IN OUT"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pnglib  # noqa: E402

src = pnglib.read(sys.argv[1])
pnglib.write(sys.argv[2], pnglib.Image(src.width, src.height, 1, src.grey()))
