#!/usr/bin/env python3
"""Runs roster under valgrind's memcheck on the fuzz corpus and generated rosters.

    python3 bench/memcheck.py [--rosters N] [--jobs J] [--keep]

Two builds, each from the tracked files as they are now, dynamically linked so that
memcheck can see the C library's heap: the tree as it is, and the tree with
bench/fast-paths/region-heap.patch, whose heap takes every block from malloc and
realloc. In that one memcheck knows where each record and text ends, and that the
bytes of a block that nothing wrote (behind a text moved to a longer block, say)
are undefined: a read past a block, or a branch on a byte never written, is an
error. The rosters are tests/e2e/roster_gen.py's, whose long names make lines of
up to 300 bytes, moved to longer blocks. Exits 0 when memcheck found nothing.
"""

import argparse
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = os.path.join(ROOT, "build", "memcheck")
BLOCK = 128


def build(name, patch=None):
    """Builds roster from the tracked files (and a patch) into WORK/name."""
    tree = os.path.join(WORK, name)
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(tree)
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, capture_output=True,
                           check=True).stdout
    subprocess.run(["tar", "--null", "-T", "-", "-cf", os.path.join(tree, "tree.tar")],
                   cwd=ROOT, input=files, check=True)
    subprocess.run(["tar", "-xf", "tree.tar"], cwd=tree, check=True)
    if patch:
        with open(os.path.join(ROOT, patch), "rb") as text:
            subprocess.run(["patch", "-s", "-p1"], cwd=tree, stdin=text, check=True)
    subprocess.run(["cmake", "-S", ".", "--preset", "bench", "-DROSTER_STATIC=OFF",
                    "-DROSTER_WERROR=OFF"], cwd=tree, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "build/bench", "--target", "roster"], cwd=tree,
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(tree, "build", "bench", "roster")


def inputs(count, directory):
    """The corpus files and count generated rosters; their paths."""
    paths = sorted(glob.glob(os.path.join(ROOT, "fuzz", "corpus", "*")))
    generated = os.path.join(directory, "generated")
    subprocess.run([sys.executable, os.path.join(ROOT, "tests", "e2e", "roster_gen.py"),
                    "memcheck", str(count), generated], check=True)
    return paths + sorted(glob.glob(os.path.join(generated, "*", "input.txt")))


def longest_line(path):
    with open(path, "rb") as text:
        return max((len(line) for line in text.read().replace(b"\r", b"\n").split(b"\n")),
                   default=0)


def check(program, path, directory):
    """Runs the program under memcheck on one input; its report, or None when clean."""
    os.makedirs(directory)
    shutil.copy(path, os.path.join(directory, "input.txt"))
    with open(os.path.join(directory, "out.txt"), "wb") as out:
        done = subprocess.run(["valgrind", "--tool=memcheck", "--error-exitcode=99",
                               "--leak-check=no", "-q", program], cwd=directory,
                              stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.PIPE)
    shutil.rmtree(directory)
    return done.stderr.decode(errors="replace") if done.returncode == 99 else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rosters", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    programs = {"region heap": build("tree"),
                "malloc heap": build("malloc", "bench/fast-paths/region-heap.patch")}
    tmp = tempfile.mkdtemp(prefix="roster-memcheck.")
    try:
        paths = inputs(args.rosters, tmp)
        long = sum(longest_line(p) > BLOCK for p in paths)
        print(f"{len(paths)} inputs, {long} with a line over {BLOCK} bytes")
        failed = 0
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for name, program in programs.items():
                runs = [pool.submit(check, program, p, os.path.join(tmp, "run", name, str(i)))
                        for i, p in enumerate(paths)]
                found = [(p, r.result()) for p, r in zip(paths, runs) if r.result()]
                print(f"{name}: {len(paths) - len(found)} of {len(paths)} clean")
                for path, report in found[:3]:
                    print(f"  {path}:\n{report}")
                failed += len(found)
    finally:
        if not args.keep:
            shutil.rmtree(tmp, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
