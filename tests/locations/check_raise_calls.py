#!/usr/bin/env python3
"""Checks after linking that every test of the I/O code kept a call of its own.

A test of the I/O code (TestIoCode(), built into the place that runs it) reports
the return address of its call of RaisePendingIoFailure as the failure location.
Two tests that a compiler merged would share one call, and a call made a jump
would report its caller's place: either way two places would share a location.
So the program must hold exactly as many calls of the raise as the sources hold
tests, and no jump to it.

    check_raise_calls.py --count-sites SRC [--header FILE --depfile FILE]
        prints the number of tests of the I/O code in SRC; or writes it to FILE as
        ROSTER_IO_TEST_SITES, for the unit tests, with a make depfile naming every
        source read, so that a build counts again when one of them changes
    check_raise_calls.py --sources SRC --program EXE [--symbols FILE] [--objdump CMD]
        exit 0 when the counts agree; FILE holds the symbols when EXE is stripped
        (roster.exe.debug beside roster.exe)
"""

import argparse
import os
import re
import subprocess
import sys

SITE = re.compile(r"\bTestIoCode\(\);")
COMMENT = re.compile(r"//.*$", re.M)
RAISE = "_Z21RaisePendingIoFailurev"


def sources(src):
    return sorted(os.path.join(folder, name) for folder, _, names in os.walk(src)
                  for name in names if name.endswith((".h", ".cpp")))


def count_sites(src):
    sites = 0
    for path in sources(src):
        with open(path, encoding="utf-8") as f:
            sites += len(SITE.findall(COMMENT.sub("", f.read())))
    return sites


def write_header(src, header, depfile):
    """The count as a header; written only when it changes, so that what includes it
    is compiled again only then."""
    text = f"#define ROSTER_IO_TEST_SITES {count_sites(src)}\n"
    old = None
    if os.path.exists(header):
        with open(header) as f:
            old = f.read()
    if old != text:
        with open(header, "w") as f:
            f.write(text)
    def escaped(path):
        return os.path.abspath(path).replace(" ", "\\ ")
    with open(depfile, "w") as f:
        f.write(escaped(header) + ": " + " ".join(map(escaped, sources(src))) + "\n")


def objdump(tool, *args):
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def raise_address(tool, symbols):
    """The address of the raise: an ELF symbol is absolute; a PE symbol counts from
    the start of its section, whose address the section table gives."""
    table = objdump(tool, "-t", symbols)
    for line in table.splitlines():
        fields = line.split()
        if not fields or fields[-1] != RAISE:
            continue
        pe = re.search(r"\(sec\s+(\d+)\).*0x([0-9a-f]+) " + RAISE + "$", line)
        if pe is None:
            return int(fields[0], 16)
        if int(pe.group(1)) <= 0:
            continue  # an undefined reference, not the function
        sections = re.findall(r"^\s*(\d+) \S+\s+[0-9a-f]+\s+([0-9a-f]+)", objdump(tool, "-h", symbols),
                              re.M)
        vma = dict(sections)[str(int(pe.group(1)) - 1)]
        return int(vma, 16) + int(pe.group(2), 16)
    sys.exit(f"check_raise_calls: no {RAISE} in {symbols}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--count-sites", metavar="SRC")
    parser.add_argument("--header")
    parser.add_argument("--depfile")
    parser.add_argument("--sources")
    parser.add_argument("--program")
    parser.add_argument("--symbols")
    parser.add_argument("--objdump", default="objdump")
    args = parser.parse_args()
    if args.count_sites and args.header:
        write_header(args.count_sites, args.header, args.depfile)
        return 0
    if args.count_sites:
        print(count_sites(args.count_sites))
        return 0
    sites = count_sites(args.sources)
    address = raise_address(args.objdump, args.symbols or args.program)
    code = objdump(args.objdump, "-d", "--no-show-raw-insn", args.program)
    target = re.compile(r"\t(call|jmp)q?\s+(?:0x)?0*%x\b" % address)
    found = [m.group(1) for m in map(target.search, code.splitlines()) if m]
    calls, jumps = found.count("call"), found.count("jmp")
    print(f"check_raise_calls: {sites} tests of the I/O code in the sources; "
          f"{calls} calls and {jumps} jumps to the raise at {address:#x} in {args.program}")
    if calls != sites or jumps:
        print("check_raise_calls: every test must have a call of its own, and none a jump")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
