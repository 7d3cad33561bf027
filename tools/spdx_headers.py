#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Colouring Book developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the copyright and licence lines at the top of every source file of the project.

Source files are the C++ code, the Python and shell scripts, the build files and the
executable scripts of the repository (the files git knows, or those under the folders
given). A file that already carries a licence identifier near its top is left alone, so
running the tool again changes nothing. Data files (pictures, sounds, content, catalogues)
are licensed in .reuse/dep5 instead.

Usage: tools/spdx_headers.py [--check] [PATH...]
  --check  change nothing; list the files without the lines and exit 1 if there are any
"""
import argparse
import os
import subprocess
import sys

COPYRIGHT = "2026 The Colouring Book developers"
LICENCE = "GPL-3.0-or-later"
# How far down an existing identifier still counts as the file's header.
HEADER_LINES = 12

SLASH = (".cpp", ".cc", ".c", ".h", ".hpp")
HASH = (".py", ".sh", ".cmake")
HASH_NAMES = ("CMakeLists.txt", ".gitignore", ".clang-format")


def comment_prefix(path):
    name = os.path.basename(path)
    if name.endswith(SLASH):
        return "//"
    if name.endswith(HASH) or name in HASH_NAMES:
        return "#"
    # An executable script with no extension (./run, ./test, .ci/run) by its first line.
    try:
        with open(path, "rb") as f:
            first = f.readline(200)
    except OSError:
        return None
    if first.startswith(b"#!") and (b"sh" in first or b"python" in first):
        return "#"
    return None


def has_header(text):
    tag = "SPDX-" + "License-Identifier:"
    return any(tag in line for line in text.splitlines()[:HEADER_LINES])


def with_header(text, prefix):
    # The tag words are split so this tool's own source is not read as a header.
    header = (f"{prefix} SPDX-{'FileCopyrightText'}: {COPYRIGHT}\n"
              f"{prefix} SPDX-{'License-Identifier'}: {LICENCE}\n")
    lines = text.splitlines(keepends=True)
    # A shebang, and a Python encoding line, stay first.
    keep = 0
    if lines and lines[0].startswith("#!"):
        keep = 1
    if len(lines) > keep and prefix == "#" and "coding" in lines[keep] and lines[keep].startswith("#"):
        keep += 1
    if keep and not lines[keep - 1].endswith("\n"):
        lines[keep - 1] += "\n"
    return "".join(lines[:keep]) + header + "".join(lines[keep:])


def tracked_files(root, paths):
    out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", *paths],
                         check=True, capture_output=True).stdout
    return [os.path.join(root, p) for p in out.decode().split("\0") if p]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("paths", nargs="*")
    args = parser.parse_args()
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True, capture_output=True,
                          text=True).stdout.strip()
    missing, changed = [], 0
    for path in tracked_files(root, args.paths):
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        prefix = comment_prefix(path)
        if prefix is None:
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if has_header(text):
            continue
        missing.append(os.path.relpath(path, root))
        if not args.check:
            mode = os.stat(path).st_mode
            with open(path, "w", encoding="utf-8") as f:
                f.write(with_header(text, prefix))
            os.chmod(path, mode)
            changed += 1
    if args.check:
        for path in missing:
            print(f"{path}: no licence identifier line in its first {HEADER_LINES} lines")
        return 1 if missing else 0
    print(f"spdx_headers: {changed} files given their header")
    return 0


if __name__ == "__main__":
    sys.exit(main())
