#!/usr/bin/env python3
"""Fails when a file of one area includes a header that only a later area holds.

Areas are built in the order given on the command line; each may use only the areas
before it. An entry may also name a single file (the program's main.cpp comes last). Headers are included by their bare name, so a name is mapped to every area
that holds a file of that name; generated headers (ui_*.h, moc) belong to no area.
"""
import os
import re
import sys

root = sys.argv[1]
areas = sys.argv[2:]
src = os.path.join(root, "src")

# "console/conferences" is an area of its own, so the deepest matching area owns a file.
def area_of(path):
    rel = os.path.relpath(path, src).replace(os.sep, "/")
    best = None
    for a in areas:
        if (rel == a or rel.startswith(a + "/")) and (best is None or len(a) > len(best)):
            best = a
    return best

owners = {}
files = []
for dirpath, _, names in os.walk(src):
    for n in names:
        if n.endswith((".h", ".cpp")):
            p = os.path.join(dirpath, n)
            a = area_of(p)
            if a is None:
                continue
            files.append((p, a))
            if n.endswith(".h"):
                owners.setdefault(n, set()).add(a)

order = {a: i for i, a in enumerate(areas)}
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
bad = []
for p, a in files:
    with open(p, encoding="utf-8", errors="replace") as f:
        for lineno, line in enumerate(f, 1):
            m = include.match(line)
            if not m:
                continue
            name = os.path.basename(m.group(1))
            holders = owners.get(name)
            if not holders:
                continue
            if all(order[h] > order[a] for h in holders):
                bad.append(f"{os.path.relpath(p, root)}:{lineno}: {a} includes {name} of {', '.join(sorted(holders))}")

for b in bad:
    print(b)
print(f"{len(files)} files checked, {len(bad)} includes point up the area order")
sys.exit(1 if bad else 0)
