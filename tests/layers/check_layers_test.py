#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on a copy of src/: the tree as it is passes, and each planted fault (an
include that runs upward, one between the folders of one layer, a folder in no layer, a stored
key written in place of the registry's entry) fails with a line that names the file, the line
and what is wrong."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CHECK = os.path.join(ROOT, 'tools', 'check_layers.py')
TABLE = os.path.join(ROOT, 'tools', 'layers.txt')

# (what is planted, file under src/, line added at its end, words the report must hold; None: passes)
CASES = [
    ('nothing', None, None, None),
    ('an include down the layers', 'scenes/play.cpp', '#include "album/page_work.h"', None),
    ('an include beside the file', 'colouring/painter.cpp', '#include "painter.h"', None),
    ('an include of another project', 'album/page_work.h', '#include "nlohmann/json.hpp"', None),
    ('a subsystem including the app', 'album/page_work.h', '#include "app/manager.h"',
     'src/album/page_work.h:{line}: includes "app/manager.h": app is a layer above album'),
    ('the services including a subsystem', 'services/kiosk.cpp', '#include "colouring/painter.h"',
     'includes "colouring/painter.h": colouring is a layer above services'),
    ('the engine including the services', 'engine/core/debug.h', '#include "services/kiosk.h"',
     'services is a layer above engine/core'),
    ('input including the UI toolkit', 'engine/input/input.h', '#include "engine/ui/canvas.h"',
     'engine/ui is a layer above engine/input'),
    ('the platform including the engine', 'platform/log.h', '#include "engine/core/debug.h"',
     'engine/core is a layer above platform'),
    ('two folders of one layer', 'colour/color_image.h', '#include "painting/paint_data.h"',
     'painting shares the layer "screen-parts"'),
    ('the other way round', 'painting/paint_data.h', '#include "colour/color_image.h"',
     'colour shares the layer "screen-parts"'),
    ('a stored key written in place', 'colour/load_value.cpp',
     'void Planted() { platform::PreferenceStore::Instance().SetInt("NewSetting", 1); }',
     'src/colour/load_value.cpp:{line}: a stored key written in place'),
    ('a stored key through a store at hand', 'app/manager.cpp', 'void Planted(Store& store) { store.GetString("x"); }',
     'src/app/manager.cpp:{line}: a stored key written in place'),
    ('a key the platform keeps below the registry', 'platform/log.cpp',
     'void Planted(Store& store) { store.GetInt("Window/x"); }', None),
]


def run(src):
    return subprocess.run([sys.executable, CHECK, '--src', src, '--layers', TABLE],
                          capture_output=True, text=True)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        clean = os.path.join(tmp, 'clean')
        shutil.copytree(os.path.join(ROOT, 'src'), clean)
        for what, rel, line, expected in CASES:
            src = os.path.join(tmp, 'case')
            shutil.rmtree(src, ignore_errors=True)
            shutil.copytree(clean, src)
            number = 0
            if rel:
                path = os.path.join(src, rel)
                with open(path, encoding='utf-8') as f:
                    number = f.read().count('\n') + 1
                with open(path, 'a', encoding='utf-8') as f:
                    f.write(line + '\n')
            result = run(src)
            out = result.stdout + result.stderr
            if expected is None:
                if result.returncode != 0 or 'upward includes: 0' not in out:
                    failures.append(f'{what}: the check failed:\n{out}')
            else:
                want = expected.format(line=number)
                if result.returncode == 0 or want not in out or out.count(': includes "') + out.count('written in place') != 1:
                    failures.append(f'{what}: expected a failure saying\n  {want}\ngot (exit {result.returncode}):\n{out}')
        # A folder the table does not place is a fault too: a new layer is named before it builds.
        src = os.path.join(tmp, 'case')
        shutil.rmtree(src, ignore_errors=True)
        shutil.copytree(clean, src)
        os.makedirs(os.path.join(src, 'gadgets'))
        with open(os.path.join(src, 'gadgets', 'gadget.cpp'), 'w', encoding='utf-8') as f:
            f.write('#include "album/page_work.h"\n')
        result = run(src)
        if result.returncode == 0 or 'src/gadgets/gadget.cpp: in no layer' not in result.stderr:
            failures.append(f'a folder in no layer: expected a failure, got:\n{result.stdout}{result.stderr}')
        # A layer whose line ends in "peers" lets its folders see each other.
        table = os.path.join(tmp, 'layers.txt')
        with open(TABLE, encoding='utf-8') as f:
            text = f.read()
        with open(table, 'w', encoding='utf-8') as f:
            f.write(text.replace('screen-parts: colour painting camera share',
                                 'screen-parts: colour painting camera share peers'))
        shutil.rmtree(src, ignore_errors=True)
        shutil.copytree(clean, src)
        with open(os.path.join(src, 'colour', 'color_image.h'), 'a', encoding='utf-8') as f:
            f.write('#include "painting/paint_data.h"\n')
        result = subprocess.run([sys.executable, CHECK, '--src', src, '--layers', table],
                                capture_output=True, text=True)
        if result.returncode != 0:
            failures.append(f'folders of a "peers" layer: the check failed:\n{result.stdout}{result.stderr}')
    for failure in failures:
        print('FAIL:', failure)
    print(f'{len(CASES) + 2 - len(failures)} of {len(CASES) + 2} cases as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
