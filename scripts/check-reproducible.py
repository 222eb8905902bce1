#!/usr/bin/env python3
"""Builds the release twice from clean clones of one commit and compares every
release file bit for bit, as a user who rebuilds a published release would.

    scripts/check-reproducible.py [--repository DIR] [--commit REV] [--jobs J]
        [--keep] [--work DIR]

Each build clones the repository (default: the one holding this script) into a
directory of its own under a fresh temporary folder, at a different path, a
different time, with another umask, time zone and locale, and with
SOURCE_DATE_EPOCH unset, so that the commit's own time is the one that goes in.
It configures the `linux` and `windows` presets without the tests, builds, and
packages with `cpack --preset`. What a release holds is the list each build
writes to release-files.txt in its build directory (cmake/packaging.cmake): the
shipped programs, their debug files, the packages and their .sha256 files.

Prints one line per release file with the SHA-256 of both builds side by side,
and under each package one line per file that it holds (the programs, the user
guides and their HTML pages, README.txt, the example...), as a user unpacks or
installs it; for every file that differs, diffoscope says where. Exits 0 when every
file is the same in both builds. Only committed work is built: when the work tree
holds changes that are not committed, it says first that they are not checked.
"""

import argparse
import hashlib
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRESETS = ("linux", "windows")
DIFFOSCOPE_LINES = 200  # of each difference's report


@dataclass
class Variant:
    """What one build varies: where it is cloned, and the environment it runs in."""

    name: str
    path: str  # the clone's folder under the temporary one
    umask: int
    tz: str
    locale: str


# Paths of different lengths, so that a path that went in moves what follows it too.
VARIANTS = (
    Variant("first", "a", 0o022, "UTC", "C.UTF-8"),
    Variant("second", "second/clone-at-a-longer-path", 0o002, "IST-5:30", "C"),
)


def log_path(work, variant):
    return os.path.join(work, f"{variant.name}.log")


def run_logged(command, log, **kwargs):
    print("$", " ".join(command), file=log, flush=True)
    subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                   check=True, **kwargs)


def build(repository, commit, work, variant, jobs):
    """Clones the commit and makes its release; answers the clone's folder."""
    clone = os.path.join(work, variant.path)
    os.makedirs(os.path.dirname(clone), exist_ok=True)
    env = {k: v for k, v in os.environ.items()
           if k not in ("SOURCE_DATE_EPOCH", "LANG", "LANGUAGE") and not k.startswith("LC_")}
    env.update(TZ=variant.tz, LC_ALL=variant.locale)
    with open(log_path(work, variant), "w") as log:
        options = dict(env=env, umask=variant.umask)
        run_logged(["git", "clone", "--quiet", "--no-checkout", repository, clone], log, **options)
        run_logged(["git", "-C", clone, "checkout", "--quiet", "--detach", commit], log, **options)
        for preset in PRESETS:
            steps = (["cmake", "--preset", preset, "-DROSTER_TESTS=OFF"],
                     ["cmake", "--build", "--preset", preset, "--parallel", str(jobs)],
                     ["cpack", "--preset", preset])
            for step in steps:
                run_logged(step, log, cwd=clone, **options)
    return clone


def release_files(clone):
    """The release files that a build names, as paths relative to the clone."""
    files = []
    for preset in PRESETS:
        listing = os.path.join(clone, "build", preset, "release-files.txt")
        with open(listing) as f:
            files += [os.path.join("build", preset, line.strip()) for line in f if line.strip()]
    return files


def release_times(clone):
    """The release time that each build's packages took (cmake/cpack-time.cmake)."""
    times = set()
    for preset in PRESETS:
        with open(os.path.join(clone, "build", preset, "release-time.txt")) as f:
            times.add(f.read().strip())
    return times


def uncommitted(repository):
    """The work tree's changes that no commit holds (git status), as its lines."""
    done = subprocess.run(["git", "-C", repository, "status", "--porcelain",
                           "--untracked-files=normal"], capture_output=True, text=True)
    return done.stdout.splitlines() if done.returncode == 0 else []


def sha256(path):
    if not os.path.exists(path):
        return "(missing)"
    with open(path, "rb") as f:
        return hashlib.file_digest(f, "sha256").hexdigest()


def tar_members(archive):
    return {m.name: hashlib.sha256(archive.extractfile(m).read()).hexdigest()
            for m in archive.getmembers() if m.isfile()}


def members(path):
    """The files that a package holds, {name: SHA-256}, as a user unpacks or installs
    them; None for a release file that is no package."""
    if not os.path.exists(path):
        return None
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            return {n: hashlib.sha256(archive.read(n)).hexdigest() for n in archive.namelist()
                    if not n.endswith("/")}
    if path.endswith(".tar.gz"):
        with tarfile.open(path) as archive:
            return tar_members(archive)
    if path.endswith(".deb"):
        data = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True,
                              capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as archive:
            return tar_members(archive)
    if path.endswith(".msi"):
        with tempfile.TemporaryDirectory(prefix="roster-msi-files-") as into:
            subprocess.run(["msiextract", "-C", into, path], check=True, capture_output=True)
            return {os.path.relpath(os.path.join(folder, name), into): sha256(
                os.path.join(folder, name)) for folder, _, names in os.walk(into)
                for name in names}
    return None


def explain(first, second):
    """What diffoscope finds between two versions of a file, cut to a readable length."""
    if shutil.which("diffoscope") is None:
        return "diffoscope is not installed (scripts/ensure-tools.sh release)"
    done = subprocess.run(["diffoscope", "--text", "-", "--no-progress", first, second],
                          stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          errors="replace", timeout=600)
    lines = (done.stdout + done.stderr).splitlines()
    if len(lines) > DIFFOSCOPE_LINES:
        lines = lines[:DIFFOSCOPE_LINES] + [f"... ({len(lines) - DIFFOSCOPE_LINES} more lines)"]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repository", default=ROOT)
    parser.add_argument("--commit", default="HEAD")
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--work", help="the temporary folder to build in (default: a new one)")
    parser.add_argument("--keep", action="store_true", help="leave the two builds behind")
    args = parser.parse_args()

    commit = subprocess.run(["git", "-C", args.repository, "rev-parse", "--verify",
                             args.commit + "^{commit}"], check=True, capture_output=True,
                            text=True).stdout.strip()
    work = args.work or tempfile.mkdtemp(prefix="roster-reproducible-")
    os.makedirs(work, exist_ok=True)
    print(f"check-reproducible: commit {commit}, building in {work}", flush=True)
    changes = uncommitted(args.repository)
    if changes:
        print(f"check-reproducible: the work tree of {args.repository} holds {len(changes)} "
              f"change(s) that no commit holds: this checks the commit {args.commit} only, "
              f"not the work tree", flush=True)
    try:
        clones = []
        for variant in VARIANTS:
            if clones:
                time.sleep(2)  # a zip keeps times to 2 s: the builds' own times differ
            started = time.monotonic()
            try:
                clones.append(build(args.repository, commit, work, variant, args.jobs))
            except subprocess.CalledProcessError as error:
                with open(log_path(work, variant)) as log:
                    sys.stdout.write("".join(log.readlines()[-40:]))
                print(f"check-reproducible: the {variant.name} build failed: {error}")
                return 1
            print(f"check-reproducible: {variant.name} build: {variant.path}, umask "
                  f"{variant.umask:03o}, TZ={variant.tz}, LC_ALL={variant.locale}: "
                  f"{time.monotonic() - started:.0f} s", flush=True)
        commit_time = subprocess.run(["git", "-C", args.repository, "show", "-s", "--format=%ct",
                                      commit], check=True, capture_output=True,
                                     text=True).stdout.strip()
        times = set().union(*(release_times(clone) for clone in clones))
        print(f"check-reproducible: release time {', '.join(sorted(times))}, "
              f"the commit's {commit_time}")
        if times != {commit_time}:
            print("check-reproducible: the builds did not take the commit's time")
            return 1
        return compare(clones)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def compare(clones):
    names = release_files(clones[0])
    if release_files(clones[1]) != names:
        print("check-reproducible: the two builds name different release files")
        return 1
    different = []
    width = max(len(n) for n in names) + 24  # and the packages' files beneath
    print(f"{'release file':<{width}}  {VARIANTS[0].name + ' build':<64}  "
          f"{VARIANTS[1].name + ' build':<64}")
    for name in names:
        sums = [sha256(os.path.join(clone, name)) for clone in clones]
        same = sums[0] == sums[1] and sums[0] != "(missing)"
        print(f"{name:<{width}}  {sums[0]:<64}  {sums[1]:<64}  {'same' if same else 'DIFFERENT'}")
        if not same:
            different.append(name)
        held = [members(os.path.join(clone, name)) for clone in clones]
        if held[0] is None and held[1] is None:
            continue
        for member in sorted(set(held[0] or {}) | set(held[1] or {})):
            sums = [(files or {}).get(member, "(missing)") for files in held]
            alike = sums[0] == sums[1] and sums[0] != "(missing)"
            print(f"  {member:<{width - 2}}  {sums[0]:<64}  {sums[1]:<64}  "
                  f"{'same' if alike else 'DIFFERENT'}")
            if not alike and name not in different:
                different.append(name)
    for name in different:
        print(f"\n--- {name}: what differs")
        print(explain(*[os.path.join(clone, name) for clone in clones]))
    verdict = "every release file is the same" if not different else \
        f"{len(different)} of {len(names)} release files differ"
    print(f"check-reproducible: {verdict}")
    return 1 if different else 0


if __name__ == "__main__":
    sys.exit(main())
