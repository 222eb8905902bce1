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
# What only the seam to the operating system may use, besides any header that is not
# the C++ or C standard library's: the test for Windows, and errno.
SYSTEM = re.compile(r'#\s*if(?:def|\s+defined)?\W+_WIN32|\berrno\b')
SEAM = "platform"

# The headers of the C++ standard library (to C++23) and of the C library that it
# includes, in both their forms. Every other <...> header is a system's: <unistd.h>,
# <fcntl.h>, <sys/stat.h>, <windows.h>, <shellapi.h>, ...
STANDARD = set("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
    concepts condition_variable coroutine deque exception execution expected filesystem
    flat_map flat_set format forward_list fstream functional future generator
    initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale
    map mdspan memory memory_resource mutex new numbers numeric optional ostream print
    queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
    source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token
    streambuf string string_view strstream syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
    vector version
    """.split())
C_LIBRARY = """assert complex ctype errno fenv float inttypes iso646 limits locale math setjmp
    signal stdalign stdarg stdatomic stdbool stddef stdint stdio stdlib stdnoreturn string
    tgmath threads time uchar wchar wctype""".split()
STANDARD |= {f"c{name}" for name in C_LIBRARY} | {f"{name}.h" for name in C_LIBRARY}
# The compiler's own interface to its sanitizers: no system's.
COMPILER = ("sanitizer/",)
# The libraries that the build links, by header, and the one folder that may use each.
LIBRARIES = {"zlib.h": "check/workbook/"}


def system_headers(text, path=""):
    """The <...> headers that text, of the file at path, includes and that are neither
    the standard library's nor the compiler's, nor a library's that the folder may use."""
    return [name for kind, name in INCLUDE.findall(text)
            if kind == "<" and name not in STANDARD and not name.startswith(COMPILER)
            and not path.replace(os.sep, "/").startswith(LIBRARIES.get(name, "\0"))]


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
        if folder != SEAM:
            for header in system_headers(text, path):
                found.append(f"{path} speaks to the system: it includes <{header}>; "
                             f"only src/{SEAM}/ may")
            if SYSTEM.search(text):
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
