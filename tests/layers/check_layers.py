#!/usr/bin/env python3
"""Checks that src/ is a stack, reading only the includes: no folder includes a folder
that includes it back (directly or through others), no two units (a header and its
.cpp) use each other through any path, and only src/platform/ speaks to the system.
src/check/ is a stack of its own, a folder and a library for each idea: each folder
includes only what CHECK_LAYERS allows it, and its library (check_PART, made in
src/check/PART/CMakeLists.txt) links exactly the folders of check that it includes.

    check_layers.py [SRC]        exit 0 when all holds; otherwise each fault, exit 1
    check_layers.py --map [SRC]  the folders of src/check/: their lines, what each
                                 includes, and its level in the stack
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

# The folders of src/check/, bottom to top, and what each may include besides its own
# files: folders of check under it, and of the rest of src/ what it needs; what each
# owns is the table of the developer guide's chapter
# "roster-check", which the docs test holds to this one. Only files/ and cli/ reach
# the system (platform/). A folder of check that is not here is a fault, and so is an
# include that its row does not allow.
CHECK = "check"
CHECK_LAYERS = {
    "check/text": (),
    "check/diagnostics": ("check/text", "reference"),
    "check/workbook": ("check/text",),  # the spreadsheets' own files: of check, only its characters
    "check/reading": ("check/text", "reference"),
    "check/convert": ("check/text", "check/diagnostics", "reference"),
    "check/findings": ("check/text", "check/diagnostics", "check/workbook", "check/reading",
                       "check/convert", "reference", "support"),
    "check/table": ("check/text", "check/diagnostics", "check/reading", "check/findings",
                    "check/workbook", "reference"),
    "check/files": ("check/text", "check/diagnostics", "check/convert", "check/findings",
                    "check/table", "check/workbook", "reference", "platform"),
    "check/cli": ("check/text", "check/diagnostics", "check/findings", "check/files",
                  "platform", "support"),
}
LINKS = re.compile(r"target_link_libraries\(\s*check_(\w+)\b([^)]*)\)")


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


def folder_of(path):
    """The folder of a path from src/: its first folder, or check/PART in src/check/."""
    parts = path.replace(os.sep, "/").split("/")
    return "/".join(parts[:2]) if parts[0] == CHECK and len(parts) > 2 else parts[0]


def check_folders(src):
    """The folders of src/check/, as check/PART."""
    top = os.path.join(src, CHECK)
    if not os.path.isdir(top):
        return []
    return sorted(f"{CHECK}/{name}" for name in os.listdir(top)
                  if os.path.isdir(os.path.join(top, name)))


def check_links(src, folder):
    """The folders of check that folder's library links, as check/PART, or None when
    src/FOLDER/CMakeLists.txt makes no library check_PART."""
    path = os.path.join(src, folder, "CMakeLists.txt")
    part = folder.split("/")[1]
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if not re.search(rf"add_library\(\s*check_{part}\b", text):
        return None
    return {f"{CHECK}/{name[len('check_'):]}" for target, names in LINKS.findall(text)
            if target == part for name in names.split() if name.startswith("check_")}


def check_faults(src, sources, folders):
    """What breaks the stack of src/check/: a folder that the table does not know, an
    include that it does not allow, a library that links other than what it includes."""
    found = []
    for path in sorted(sources):
        if folder_of(path) == CHECK:
            found.append(f"{path} stands in src/check/ itself; roster-check's code lives in "
                         f"its folders")
    for folder in check_folders(src):
        if folder not in CHECK_LAYERS:
            found.append(f"src/{folder}/ is not in the table of check's folders (CHECK_LAYERS)")
            continue
        if not any(folder_of(path) == folder for path in sources):
            continue
        links = check_links(src, folder)
        if links is None:
            found.append(f"src/{folder}/CMakeLists.txt makes no library check_"
                         f"{folder.split('/')[1]}")
            continue
        included = {f for f in folders.get(folder, ()) if f.startswith(CHECK + "/")}
        for other in sorted(included - links):
            found.append(f"src/{folder}/ includes {other}/, which its library does not link")
        for other in sorted(links - included):
            found.append(f"src/{folder}/CMakeLists.txt links {other}/, which no file of it "
                         f"includes")
    for folder, targets in sorted(folders.items()):
        for target in sorted(targets):
            if folder in CHECK_LAYERS and target not in CHECK_LAYERS[folder]:
                found.append(f"src/{folder}/ includes {target}/, which its row of CHECK_LAYERS "
                             f"does not allow")
            elif folder.split("/")[0] != CHECK and target.split("/")[0] == CHECK:
                found.append(f"src/{folder}/ includes {target}/: only roster-check includes "
                             f"its own code")
    return found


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
        folder, unit = folder_of(path), os.path.splitext(path)[0]
        if folder.split("/")[0] != SEAM:
            for header in system_headers(text, path):
                found.append(f"{path} speaks to the system: it includes <{header}>; "
                             f"only src/{SEAM}/ may")
            if SYSTEM.search(text):
                found.append(f"{path} speaks to the system; only src/{SEAM}/ may")
        for target in includes:
            if target not in sources:
                found.append(f"{path} includes {target}, which is not in src/ under that name")
                continue
            to_folder, to_unit = folder_of(target), os.path.splitext(target)[0]
            if to_folder != folder:
                folders.setdefault(folder, set()).add(to_folder)
            if to_unit != unit:
                units.setdefault(unit, set()).add(to_unit)
    for circle in cycles(folders):
        found.append("folders include each other: " + ", ".join(circle))
    for circle in cycles(units):
        found.append("units use each other: " + ", ".join(circle))
    found += check_faults(src, sources, folders)
    return found


def check_map(src):
    """The rows of the map of src/check/: (folder, files, lines, the folders of check
    that it includes, the rest of src/ that it includes, its level from 1)."""
    sources = read_sources(src)
    rows, level = [], {}
    folders = [f for f in check_folders(src) if any(folder_of(p) == f for p in sources)]

    def level_of(folder, seen=()):
        if folder not in level:
            below = [level_of(f, seen + (folder,)) for f in arrows(folder)[0] if f not in seen]
            level[folder] = 1 + max(below, default=0)
        return level[folder]

    def arrows(folder):
        targets = {folder_of(t) for p, (_, includes) in sources.items() if folder_of(p) == folder
                   for t in includes} - {folder}
        inside = sorted(t for t in targets if t.startswith(CHECK + "/"))
        return inside, sorted(targets - set(inside))

    for folder in folders:
        texts = [text for p, (text, _) in sources.items() if folder_of(p) == folder]
        inside, outside = arrows(folder)
        rows.append((folder, len(texts), sum(t.count("\n") for t in texts), inside, outside,
                     level_of(folder)))
    return sorted(rows, key=lambda row: (row[5], row[0]))


def print_map(src):
    rows = check_map(src)
    print("| folder | files | lines | includes of check | includes of src/ | level |")
    print("|---|---:|---:|---|---|---:|")
    for folder, files, lines, inside, outside, level in rows:
        names = lambda folders: ", ".join(f.split("/")[-1] for f in folders) or "-"
        print(f"| `{folder.split('/')[1]}/` | {files} | {lines:,} | {names(inside)} "
              f"| {names(outside)} | {level} |")
    edges = sum(len(row[3]) for row in rows)
    print(f"\n{len(rows)} folders, {sum(row[2] for row in rows):,} lines, {edges} edges "
          f"between them, {max((row[5] for row in rows), default=0)} levels")


def main():
    args = sys.argv[1:]
    show_map = args[:1] == ["--map"]
    if show_map:
        args = args[1:]
    src = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    if show_map:
        print_map(src)
        return 0
    found = faults(src)
    for fault in found:
        print(fault)
    print("layers: %s" % ("a stack" if not found else f"{len(found)} fault(s)"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
