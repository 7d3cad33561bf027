#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a file under src/ includes a file of a higher layer (tools/layers.txt), or names
a stored key in a bare string instead of through the registry of stored keys.

Usage: check_layers.py [--src DIR] [--layers FILE] [--stamp FILE]
Prints each include that runs upward (file:line, what it includes, both layers) and each bare
key, with their count; exits 1 when there is any. With --stamp, writes FILE when there is none
(for the build).
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = ('.h', '.hpp', '.cpp', '.cc', '.inc')
# A preference store call whose key is a string written in place.
BARE_KEY = re.compile(r'(?:[sS]tore\w*|Instance\(\))\s*(?:\.|->)\s*'
                      r'(?:GetInt|GetFloat|GetString|SetInt|SetFloat|SetString|HasKey|DeleteKey)\(\s*"')


class Table:
    def __init__(self, path):
        self.rank = {}    # entry -> index of its layer
        self.layer = []   # index -> (name, peers)
        self.registry = None  # the file that names every stored key
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                line = line.split('#', 1)[0].strip()
                if not line:
                    continue
                name, sep, rest = line.partition(':')
                words = rest.split()
                if not sep or not words:
                    sys.exit(f'{path}:{number}: expected "layer: folder ..."')
                name = name.strip()
                if name == 'stored-keys':
                    self.registry = words[0].strip('/')
                    continue
                peers = words[-1] == 'peers'
                if peers:
                    words = words[:-1]
                for w in words:
                    w = w.strip('/')
                    if w in self.rank:
                        sys.exit(f'{path}:{number}: {w} is already in a layer')
                    self.rank[w] = len(self.layer)
                self.layer.append((name, peers))

    @staticmethod
    def _within(rel, entry):
        return rel == entry or rel.startswith(entry + '/')

    def entry(self, rel):
        """The longest entry holding rel (a path under src/), or None."""
        best = None
        for e in self.rank:
            if self._within(rel, e) and (best is None or len(e) > len(best)):
                best = e
        return best


def check(src, table):
    faults, unplaced, bare = [], [], []
    registry = table.entry(table.registry) if table.registry else None
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            own = table.entry(rel)
            if own is None:
                unplaced.append(rel)
                continue
            # Layers below the registry cannot see it; they keep their own keys.
            keyed = registry is not None and rel != table.registry and table.rank[own] >= table.rank[registry]
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    if keyed and BARE_KEY.search(line):
                        bare.append(f'src/{rel}:{number}: a stored key written in place; name it in '
                                    f'src/{table.registry} and use its entry')
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    # An include beside the file stays in its folder; one that names no file
                    # of src/ is another project's.
                    if os.path.exists(os.path.join(root, target)) and '/' not in target:
                        continue
                    if not os.path.exists(os.path.join(src, target)):
                        continue
                    other = table.entry(target)
                    if other is None or other == own:
                        continue
                    mine, theirs = table.rank[own], table.rank[other]
                    if theirs < mine or (theirs == mine and table.layer[mine][1]):
                        continue
                    why = ('is a layer above' if theirs > mine else
                           f'shares the layer "{table.layer[mine][0]}", whose folders do not see each other')
                    faults.append(f'src/{rel}:{number}: includes "{target}": {other} {why} {own}')
    return faults, unplaced, bare


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--src', default=os.path.join(here, '..', 'src'))
    parser.add_argument('--layers', default=os.path.join(here, 'layers.txt'))
    parser.add_argument('--stamp')
    args = parser.parse_args()
    faults, unplaced, bare = check(args.src, Table(args.layers))
    for rel in unplaced:
        print(f'src/{rel}: in no layer of {args.layers}', file=sys.stderr)
    for fault in faults + bare:
        print(fault, file=sys.stderr)
    bad = faults or unplaced or bare
    print(f'upward includes: {len(faults)}, bare stored keys: {len(bare)}', file=sys.stderr if bad else sys.stdout)
    if bad:
        return 1
    if args.stamp:
        with open(args.stamp, 'w', encoding='utf-8') as f:
            f.write('layers kept\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
