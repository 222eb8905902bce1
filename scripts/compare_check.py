"""roster-check's part of the old/new comparison (compare-builds.py --check OLD NEW):
both builds of roster-check run on the same inputs and conditions, in English
(LC_ALL=C) and in Russian (LANGUAGE=ru with a ru_RU.UTF-8 locale), and what a user
sees is compared byte for byte: standard output, standard error, the exit code, and
every file that the run leaves in its directory (its bytes, its kind and its
permissions). Paths of the run's directory and of the program's own folder, which
differ between the builds, are masked.

Inputs, all run through the runner of the end-to-end tests (tests/e2e/roster_run.py):
every file of fuzz/corpus/ checked, also with --all; generated rosters
(tests/e2e/roster_gen.py) checked as they are, as UTF-8 and as UTF-16, those two
converted, and the rosters made into tables; the tables of the table commands' tests
(tests/e2e/csv_tables.py) and generated tables made into input.txt, and rosters made
into tables and back; every scenario of the end-to-end tests (tests/e2e/scenarios.py)
run as a check; and roster-check's own failures: a missing, unreadable or special
file, targets that may not be replaced, a pipe read twice, a write that fails,
standard output full, closed or without a reader, wrong command lines.
"""

import concurrent.futures
import os
import random
import resource
import stat
import subprocess
import tempfile
import time
from dataclasses import dataclass

import csv_tables
import roster_gen
import roster_run
import scenarios

ENGLISH = {"LC_ALL": "C"}
RUSSIAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "ru", "LANG": "ru_RU.UTF-8"}
LANGUAGES = (("en", ENGLISH), ("ru", RUSSIAN))
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AS_ROOT = os.geteuid() == 0
NOBODY = 65534

IVANOV = "Иванов Иван Иванович\r\n2\r\n21\r\n5 4 5 3 4\r\n"
UTF8_ROSTER = (IVANOV + "Петров Пётр Петрович\r\n1\r\n11\r\n3 3 3 3 3\r\n").encode()


@dataclass(frozen=True)
class Seen:
    """What a user sees of a run of roster-check."""
    code: int
    out: bytes
    err: bytes
    files: tuple = ()  # (name, kind, mode, bytes or link target) of what the run left


@dataclass
class Case:
    name: str
    call: object  # runner -> Seen


def runners(exe, settings=None):
    """The build's runner in each language: {language: roster_run.Runner}."""
    return {language: roster_run.Runner(exe, env=dict(os.environ, **env), reports_on_stderr=False,
                                        **(settings or {}))
            for language, env in LANGUAGES}


def program_paths(runner):
    """The program's folder, which commands in findings may name, and the one above it,
    under which it looks for its guide: (path, what it is shown as)."""
    folder = os.path.dirname(runner.exe)
    return [(folder, b"PROGRAM"), (os.path.dirname(folder), b"PROGRAM/..")]


def masked(data, paths):
    for path, name in paths:
        data = data.replace(path.encode(), name)
    return data


def left_in(work, paths):
    """Every file, folder and link under work, but the runner's own files."""
    found = []
    for folder, folders, names in os.walk(work):
        for name in sorted(folders + names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, work)
            if relative in ("stdout.bin", "stdin-write-only"):
                continue
            facts = os.lstat(path)
            mode = stat.S_IMODE(facts.st_mode)
            if stat.S_ISLNK(facts.st_mode):
                found.append((relative, "link", mode, masked(os.readlink(path).encode(), paths)))
            elif stat.S_ISREG(facts.st_mode):
                with open(path, "rb") as f:
                    found.append((relative, "file", mode, f.read()))
            else:
                found.append((relative, stat.S_IFMT(facts.st_mode), mode, b""))
    return tuple(sorted(found))


def in_directory(runner, steps, named=None, setup=None, **conditions):
    """roster-check run with each argument list of steps in turn, in one directory of its
    own that holds the files named (setup makes more): what each run printed, and what
    the runs left there."""
    with tempfile.TemporaryDirectory(prefix="roster-cmp-check-") as work:
        for name, data in (named or {}).items():
            os.makedirs(os.path.dirname(os.path.join(work, name)), exist_ok=True)
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        if setup:
            setup(work)
        paths = [(os.path.realpath(work), b"WORK"), (work, b"WORK")] + program_paths(runner)
        code, out, err = [], b"", b""
        for args in steps:
            done = runner.run(None, args=args, work=work,
                              **{"stdin": "null", "stdout": "pipe", **conditions})
            code.append(done.code)
            out += masked(done.out, paths)
            err += masked(done.err, paths)
        files = left_in(work, paths)
    return Seen(code[0] if len(code) == 1 else tuple(code), out, err, files)


def command(name, args, named=None, **conditions):
    """A case of one command line in a directory with the files named."""
    return Case(name, lambda r: in_directory(r, [list(args)], named, **conditions))


def checked(name, data, args=(), **conditions):
    """A case of a check of input.txt holding data."""
    return command(name, args, {"input.txt": data}, **conditions)


def through_a_pipe(name, data, args=("/dev/stdin",), env=None, limits=None):
    """A case of a check of a pipe, which roster-check keeps in a scratch file to read it
    twice (the runner gives a file, never a pipe, as standard input)."""
    def call(runner):
        def apply():
            for which, value in (limits or {}).items():
                resource.setrlimit(which, (value, value))
        done = subprocess.run(runner.command(args=list(args)), input=data, capture_output=True,
                              env=runner.environment(env), timeout=roster_run.TIMEOUT,
                              preexec_fn=apply)
        paths = program_paths(runner)
        return Seen(done.returncode, masked(done.stdout, paths), masked(done.stderr, paths))
    return Case(name, call)


def scenario_cases(runner):
    """Every scenario of the end-to-end tests, as a check; and those that cannot run here."""
    cases, left_out = [], []
    for s in scenarios.ALL:
        reason = s.unavailable(runner)
        if s.typed is not None:  # roster-check waits for Enter only in a window of its own
            reason = "typed at a wait that roster-check makes only in a window of its own"
        if s is scenarios.ENDLESS_NAME_LINE:  # its first reading of the file never ends
            reason = "an endless file, which roster-check reads on without end"
        if reason:
            left_out.append(f"{s.name} ({reason})")
            continue

        def call(r, s=s):
            done = s.run(r)
            before = b"" if done.before is None else done.before + b"\0(what came before the wait)"
            paths = program_paths(r)
            return Seen(done.code, masked(before + done.out, paths), masked(done.err, paths))
        cases.append(Case(f"scenario {s.name}", call))
    return cases, left_out


def corpus_cases():
    directory = os.path.join(ROOT, "fuzz", "corpus")
    cases = []
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as f:
            data = f.read()
        cases += [checked(f"corpus {name}", data), checked(f"corpus {name}, --all", data, ["--all"])]
    return cases


def as_unicode(roster):
    """A roster's text as UTF-8 and as UTF-16 with its mark, as an editor saves it; a byte
    that Windows-1251 gives no character becomes U+FFFD."""
    text = roster.decode("cp1251", "replace")
    return text.encode("utf-8"), text.encode("utf-16")


def generated_cases(seed, count):
    """Each generated roster checked, made into a table, and as UTF-8 and UTF-16 checked
    and converted."""
    cases = []
    for index, roster in enumerate(roster_gen.rosters(seed, count)):
        name = f"generated {seed}/{index:04d}"
        utf8, utf16 = as_unicode(roster)
        cases += [checked(name, roster),
                  command(f"{name} --to-csv", ["--to-csv", "input.txt", "class.csv"],
                          {"input.txt": roster})]
        for encoding, data in (("UTF-8", utf8), ("UTF-16", utf16)):
            cases += [checked(f"{name} as {encoding}", data),
                      command(f"{name} as {encoding} --to-cp1251",
                              ["--to-cp1251", "input.txt", "converted.txt"], {"input.txt": data})]
    return cases


def from_csv(name, table, named=None):
    return command(f"--from-csv {name}", ["--from-csv", "class.csv", "input.txt"],
                   {"class.csv": table, **(named or {})})


def table_cases(seed, count):
    """The tables of the table commands' tests, generated tables and rosters through
    --from-csv and --to-csv, and rosters there and back."""
    old = roster_run.roster_file(csv_tables.STUDENTS[:1])
    cases = [from_csv(f"layout {what}", table) for what, table in csv_tables.layout_tables()]
    cases += [from_csv("as Excel writes it", csv_tables.EXCEL_TABLE),
              from_csv("a problem a row", csv_tables.PROBLEMS_TABLE),
              from_csv("a problem a row, over an input.txt", csv_tables.PROBLEMS_TABLE,
                       {"input.txt": old}),
              from_csv("three problems", csv_tables.LANGUAGE_TABLE)]
    cases += [from_csv(f"refused: {what}", table) for what, table in csv_tables.REFUSED_TABLES]
    students = roster_run.roster_file(csv_tables.STUDENTS)
    cases += [command("--to-csv two students", ["--to-csv", "input.txt", "class.csv"],
                      {"input.txt": students}),
              command("--to-csv a roster that roster stops on",
                      ["--to-csv", "input.txt", "class.csv"],
                      {"input.txt": csv_tables.BAD_ROSTER, "class.csv": b"\xef\xbb\xbfold"})]
    for index in range(count):
        rng = random.Random(f"{seed}-table-{index}")
        meant, end, roster = csv_tables.meant_roster(rng)
        cases.append(from_csv(f"generated table {seed}/{index:04d}",
                              csv_tables.table_of(rng, meant, end.decode())))
        cases.append(Case(f"generated roster {seed}/{index:04d} there and back",
                          lambda r, roster=roster: in_directory(
                              r, [["--to-csv", "input.txt", "class.csv"],
                                  ["--from-csv", "class.csv", "back.txt"]],
                              {"input.txt": roster})))
    return cases


def converter_cases():
    """The converter on what it takes, on what it refuses, and in place."""
    named = {"utf8": UTF8_ROSTER, "utf8 with its mark": b"\xef\xbb\xbf" + UTF8_ROSTER,
             "UTF-16 big-endian": UTF8_ROSTER.decode().encode("utf-16-be"),
             "UTF-16 little-endian": b"\xff\xfe" + UTF8_ROSTER.decode().encode("utf-16-le"),
             "a character that Windows-1251 lacks": "Әлиев Иван Иванович\r\n".encode(),
             "bytes that are no UTF-8": b"A B C\r\n\xff\xfe1\r\n",
             "cut short": UTF8_ROSTER[:-1] + b"\xd0",
             "Windows-1251 already": IVANOV.encode("cp1251"),
             "empty": b"", "no line end": "Иванов".encode()}
    cases = [command(f"--to-cp1251 {what}", ["--to-cp1251", "in.txt", "input.txt"],
                     {"in.txt": data}) for what, data in named.items()]
    cases += [command("--to-cp1251 in place", ["--to-cp1251", "input.txt", "input.txt"],
                      {"input.txt": UTF8_ROSTER}),
              command("--to-cp1251 over a file that keeps its permissions",
                      ["--to-cp1251", "in.txt", "input.txt"], {"in.txt": UTF8_ROSTER},
                      setup=lambda work: _file(work, "input.txt", b"old", 0o640)),
              command("--to-cp1251 a write that fails", ["--to-cp1251", "in.txt", "input.txt"],
                      {"in.txt": UTF8_ROSTER * 200}, limits={resource.RLIMIT_FSIZE: 4096})]
    return cases


def _file(work, name, data, mode):
    path = os.path.join(work, name)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def _links(work):
    _file(work, "real.txt", b"old", 0o644)
    os.symlink("real.txt", os.path.join(work, "link.txt"))
    os.symlink("nowhere.txt", os.path.join(work, "dangling.txt"))
    os.link(os.path.join(work, "real.txt"), os.path.join(work, "second name.txt"))
    os.mkdir(os.path.join(work, "folder"))
    os.mkfifo(os.path.join(work, "fifo"))


def _open_to_nobody(work):
    os.chmod(work, 0o777)
    _file(work, "locked.txt", IVANOV.encode("cp1251"), 0)
    _file(work, "read-only.txt", b"old", 0o444)


def failure_cases():
    """What roster-check cannot read or may not write, and standard streams that fail,
    for the check and for each command that writes a file."""
    commands = {"--to-cp1251": ("in.txt", UTF8_ROSTER), "--from-csv": ("class.csv",
                                                                       csv_tables.EXCEL_TABLE),
                "--to-csv": ("in.txt", IVANOV.encode("cp1251"))}
    cases = [command("check a missing file", []),
             command("check a file named in a folder", ["rosters/group 21.txt"],
                     {"rosters/group 21.txt": IVANOV.encode("cp1251")}),
             command("check a name like an option after --", ["--", "-x.txt"],
                     {"-x.txt": UTF8_ROSTER}),
             command("check a folder", [], setup=lambda w: os.mkdir(os.path.join(w, "input.txt"))),
             command("check a link that leads nowhere", ["dangling.txt"], setup=_links),
             command("check /dev/null", ["/dev/null"]),
             command("check two files", ["a.txt", "b.txt"]),
             through_a_pipe("check a pipe", IVANOV.encode("cp1251") * 50),
             through_a_pipe("check a pipe, no scratch folder", IVANOV.encode("cp1251") * 50,
                            env={"TMPDIR": "/nonexistent"}),
             through_a_pipe("check a pipe, a scratch file too large",
                            IVANOV.encode("cp1251") * 2000,
                            limits={resource.RLIMIT_FSIZE: 1 << 16}),
             through_a_pipe("check a pipe of UTF-8", UTF8_ROSTER * 50)]
    for stdout in ("full", "broken", "null", "file"):
        cases.append(checked(f"check, standard output {stdout}", UTF8_ROSTER, stdout=stdout))
    cases.append(checked("check, standard output closed", UTF8_ROSTER, close=(1,)))
    cases.append(checked("check, standard error closed", UTF8_ROSTER, close=(2,)))
    for option, (source, data) in commands.items():
        target = "input.txt" if option != "--to-csv" else "class.csv"
        named = {source: data}
        cases += [command(f"{option} a missing source", [option, "missing", target]),
                  command(f"{option} a folder as source", [option, "folder", target],
                          setup=_links),
                  command(f"{option} onto its own source", [option, source, source], named),
                  command(f"{option} into a missing folder", [option, source, "no/" + target],
                          named)]
        for what in ("link.txt", "dangling.txt", "second name.txt", "folder", "fifo",
                     "/dev/full"):
            cases.append(command(f"{option} onto {what}", [option, source, what], named,
                                 setup=_links))
        for stdout in ("full", "broken"):
            cases.append(command(f"{option}, standard output {stdout}", [option, source, target],
                                 named, stdout=stdout))
        cases.append(command(f"{option}, standard output closed", [option, source, target],
                             named, close=(1,)))
        if AS_ROOT:  # what root may read and write, nobody may not
            for what, args in (("an unreadable source", [option, "locked.txt", target]),
                               ("a read-only target", [option, source, "read-only.txt"])):
                cases.append(command(f"{option} {what}, as nobody", args, named,
                                     setup=_open_to_nobody, user=NOBODY))
        else:
            cases.append(command(f"{option} an unreadable source",
                                 [option, "locked.txt", target], named, setup=_open_to_nobody))
    for args in (["--help"], ["--version"], ["--guide"], ["--frobnicate"], ["-x"],
                 ["--to-cp1251", "a.txt"], ["--from-csv", "a.csv"], ["--to-csv", "a.txt"],
                 ["--to-cp1251", "--to-csv", "a.txt", "b.txt"], ["--guide", "a.txt"],
                 ["--help", "--frobnicate"], ["--all", "--", "--all"]):
        cases.append(command(" ".join(["command line"] + args), args))
    return cases


def all_cases(runner, seed, rosters, tables):
    """Every case of roster-check, by group; and the scenarios that cannot run here."""
    scenario_list, left_out = scenario_cases(runner)
    return [("roster-check corpus", corpus_cases()),
            ("roster-check scenarios", scenario_list),
            ("roster-check failures", failure_cases()),
            ("roster-check converter", converter_cases()),
            ("roster-check tables", table_cases(seed, tables)),
            ("roster-check generated", generated_cases(seed, rosters))], left_out


def first_difference(a, b):
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


def describe(name, old, new, show):
    print(f"DIFFERENT: {name}")
    if old.code != new.code:
        print(f"  exit code: old {old.code}, new {new.code}")
    for what, a, b in (("stdout", old.out, new.out), ("stderr", old.err, new.err)):
        if a != b:
            at = first_difference(a, b)
            start = max(0, at - 200)
            print(f"  {what}: old {len(a):,} bytes, new {len(b):,} bytes, first difference at "
                  f"{at:,}")
            print(f"    old from {start:,}: {a[start:at + show]!r}")
            print(f"    new from {start:,}: {b[start:at + show]!r}")
    if old.files != new.files:
        def shown(entry):
            return "none" if entry is None else f"{entry[0]}, mode {entry[1]:o}, {entry[2][:show]!r}"
        olds, news = dict((f[0], f[1:]) for f in old.files), dict((f[0], f[1:]) for f in new.files)
        for name in sorted(set(olds) | set(news)):
            if olds.get(name) != news.get(name):
                print(f"  {name}: old {shown(olds.get(name))}; new {shown(news.get(name))}")


def compare(groups, old, new, jobs, show):
    """Runs every case of the groups in each language in both builds (old and new are
    runners by language); prints counts and the first differences. Returns how many
    runs differ."""
    def both(item):
        case, language = item
        return case, language, case.call(old[language]), case.call(new[language])

    problems = total = 0
    for label, cases in groups:
        items = [(case, language) for case in cases for language, _ in LANGUAGES]
        started = time.monotonic()
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            runs = list(pool.map(both, items))
        different = [run for run in runs if run[2] != run[3]]
        print(f"{label}: {len(runs):,} runs compared ({len(cases):,} cases, each in "
              f"{len(LANGUAGES)} languages), {len(runs) - len(different):,} identical, "
              f"{len(different):,} different ({time.monotonic() - started:.0f} s)")
        for case, language, a, b in different[:show]:
            describe(f"{case.name} [{language}]", a, b, 400)
        problems += len(different)
        total += len(runs)
    print(f"roster-check: {total:,} runs compared, {total - problems:,} identical, "
          f"{problems:,} different")
    return problems
