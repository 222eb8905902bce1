#!/usr/bin/env python3
"""Checks that src/ is a stack, reading only the includes: no folder includes a folder
that includes it back (directly or through others), no two units (a header and its
.cpp) use each other through any path, and only src/platform/ speaks to the system.

    check_layers.py [SRC]        exit 0 when all holds; otherwise each fault, exit 1
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.M)
# What only the seam to the operating system may use.
SYSTEM = re.compile(r'<windows\.h>|<unistd\.h>|#\s*if(?:def|\s+defined)?\W+_WIN32|\berrno\b')
SEAM = "platform"


def read_sources(src):
    """{path relative to src: (text, [quoted includes])}"""
    sources = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                includes = [t for kind, t in INCLUDE.findall(text) if kind == '"']
                sources[os.path.relpath(path, src)] = (text, includes)
    return sources


def cycles(graph):
    """The strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def faults(src):
    sources = read_sources(src)
    found = []
    folders, units = {}, {}
    for path, (text, includes) in sorted(sources.items()):
        folder, unit = path.split(os.sep)[0], os.path.splitext(path)[0]
        if folder != SEAM and SYSTEM.search(text):
            found.append(f"{path} speaks to the system; only src/{SEAM}/ may")
        for target in includes:
            if target not in sources:
                found.append(f"{path} includes {target}, which is not in src/ under that name")
                continue
            to_folder, to_unit = target.split("/")[0], os.path.splitext(target)[0]
            if to_folder != folder:
                folders.setdefault(folder, set()).add(to_folder)
            if to_unit != unit:
                units.setdefault(unit, set()).add(to_unit)
    for circle in cycles(folders):
        found.append("folders include each other: " + ", ".join(circle))
    for circle in cycles(units):
        found.append("units use each other: " + ", ".join(circle))
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    found = faults(src)
    for fault in found:
        print(fault)
    print("layers: %s" % ("a stack" if not found else f"{len(found)} fault(s)"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
