"""roster as Linux users get it: installed with cmake --install, unpacked from the
.tar.gz, and from the .deb, which dpkg installs and removes in a root of its own and
lintian must pass; and its manual pages, in English and in Russian.

Each package is made afresh by CPack in a temporary directory from the build in
ROSTER_BUILD. The programs installed are run on the example roster they come with,
and must print what the build's own roster (ROSTER_EXE) prints: the stripped
program is the same code, so a failure report gives the same location too.
"""

import email.utils
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import roster_run  # noqa: E402  (the tests' one runner)

BUILD = os.environ["ROSTER_BUILD"]
EXE = os.environ["ROSTER_EXE"]
VERSION = os.environ["ROSTER_VERSION"]
CMAKE = os.environ["ROSTER_CMAKE"]
CPACK = os.environ["ROSTER_CPACK"]
RELEASE_TIME = roster_run.release_time(CMAKE)
PROGRAMS = os.environ["ROSTER_SHIPPED_PROGRAMS"].split()
MANUAL_PAGES = os.environ["ROSTER_SHIPPED_MANUAL_PAGES"].split()  # roster.1 ...
MANUAL_LANGUAGES = os.environ["ROSTER_MANUAL_LANGUAGES"].split()  # en, then the others
MANUAL = os.path.join(BUILD, "roster.1")
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
EXAMPLE = os.path.join(SOURCE, "examples", "input.txt")


def language_folder(language):
    """Where a language's pages lie, in the build directory and under man/: English
    in the folder itself, the others in a folder of their own."""
    return "" if language == "en" else language + "/"


def manual_path(page, language):
    return f"share/man/{language_folder(language)}man{page.rsplit('.', 1)[1]}/{page}.gz"


def built_page(page, language):
    return os.path.join(BUILD, language_folder(language) + page)


# Every file that an install puts under its prefix, and nothing else.
GUIDES = ["user-guide.md", "user-guide.ru.md"]  # and their pages, user-guide.html ...
PAGES = [guide.replace(".md", ".html") for guide in GUIDES]
INSTALLED = {f"bin/{program}" for program in PROGRAMS} | {
    f"share/doc/roster/{name}" for name in GUIDES + PAGES} | {
    "share/doc/roster/input.txt",
    "share/doc/roster/copyright",
    "share/doc/roster/changelog.gz",
} | {manual_path(page, language) for page in MANUAL_PAGES for language in MANUAL_LANGUAGES}
# The .deb also tells lintian that the static link is meant.
DEB_ONLY = {"share/lintian/overrides/roster"}


def run(program, input_txt=None):
    """Runs a program in a directory of its own, holding a copy of the file input_txt
    when given, with standard input at its end so that it does not wait."""
    data = None
    if input_txt is not None:
        with open(input_txt, "rb") as f:
            data = f.read()
    return roster_run.Runner(program).run(data, stdin="null", stdout="pipe")


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names)
    return found


def make_package(generator, into):
    subprocess.run([CPACK, "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", generator,
                    "-B", into], check=True, stdout=subprocess.DEVNULL)


def architecture():
    return subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                          text=True).stdout.strip()


def is_stripped(program):
    sections = subprocess.run(["readelf", "-S", "-W", program], check=True, capture_output=True,
                              text=True).stdout
    return ".symtab" not in sections and ".debug_info" not in sections


class InstalledTree:
    """Checks of a tree that holds an install of roster under the prefix `prefix`."""

    def check_tree(self, prefix, extra=frozenset(), stripped=True):
        self.assertEqual(files_under(prefix), INSTALLED | extra)
        for program in PROGRAMS:
            path = os.path.join(prefix, "bin", program)
            self.assertTrue(os.access(path, os.X_OK), program)
            self.assertEqual(is_stripped(path), stripped, program)
        doc = os.path.join(prefix, "share/doc/roster")
        sources = [(name, os.path.join(SOURCE, "doc", name)) for name in GUIDES]
        sources += [(name, os.path.join(BUILD, name)) for name in PAGES]
        for name, source in sources + [("input.txt", os.path.join(SOURCE, "examples/input.txt"))]:
            with open(os.path.join(doc, name), "rb") as f, open(source, "rb") as g:
                self.assertEqual(f.read(), g.read(), name)
        for page in MANUAL_PAGES:
            for language in MANUAL_LANGUAGES:
                with gzip.open(os.path.join(prefix, manual_path(page, language))) as f, \
                     open(built_page(page, language), "rb") as g:
                    self.assertEqual(f.read(), g.read(), (page, language))

    def check_runs_as_the_build(self, program, example):
        """The installed program prints the installed example as the build's program
        does, and reports a missing input.txt at the same location."""
        got, want = run(program, example), run(EXE, EXAMPLE)
        self.assertEqual((got.code, got.err), (0, b""))
        self.assertEqual(got.out, want.out)
        self.assertTrue(got.out.startswith("Прочитано записей: 25\r\n".encode("cp1251")))
        got, want = run(program), run(EXE)
        self.assertEqual(got.code, 1)
        self.assertEqual(got.err, want.err)
        # roster-check, installed beside it, finds nothing to say of the example.
        checked = run(os.path.join(os.path.dirname(program), "roster-check"), example)
        self.assertEqual((checked.code, checked.out, checked.err),
                         (0, b"input.txt: 25 students, 0 errors, 0 warnings\n", b""))
        self.check_guide_is_found(os.path.join(os.path.dirname(program), "roster-check"))

    def check_guide_is_found(self, check):
        """roster-check --guide names the installed page in the language it speaks."""
        doc = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(check))),
                           "share", "doc", "roster")
        quiet = {k: v for k, v in os.environ.items()
                 if k not in ("LANG", "LANGUAGE") and not k.startswith("LC_")}
        for locale, page in (({"LC_ALL": "C"}, "user-guide.html"),
                             ({"LANG": "ru_RU.UTF-8"}, "user-guide.ru.html")):
            done = roster_run.Runner(check, env=dict(quiet, **locale)).run(
                stdin="null", stdout="pipe", args=["--guide"])
            self.assertEqual((done.code, done.err), (0, b""), locale)
            self.assertEqual(os.path.realpath(done.out.decode().rstrip("\n")),
                             os.path.join(os.path.realpath(doc), page))


class Install(unittest.TestCase, InstalledTree):
    def test_install_puts_program_docs_and_manual_page_under_the_prefix(self):
        with tempfile.TemporaryDirectory(prefix="roster-install-") as prefix:
            subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            self.check_tree(prefix, stripped=False)
            self.check_runs_as_the_build(os.path.join(prefix, "bin/roster"),
                                         os.path.join(prefix, "share/doc/roster/input.txt"))

    def test_install_with_strip_keeps_the_code_and_its_locations(self):
        with tempfile.TemporaryDirectory(prefix="roster-install-") as prefix:
            subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix, "--strip"], check=True,
                           stdout=subprocess.DEVNULL)
            self.check_tree(prefix)
            self.check_runs_as_the_build(os.path.join(prefix, "bin/roster"), EXAMPLE)


class Archive(unittest.TestCase, InstalledTree):
    def test_archive_holds_one_folder_with_the_installed_tree(self):
        with tempfile.TemporaryDirectory(prefix="roster-tgz-") as work:
            make_package("TGZ", work)
            [name] = [n for n in os.listdir(work) if n.endswith(".tar.gz")]
            folder = name[:-len(".tar.gz")]
            self.assertTrue(folder.startswith(f"roster-{VERSION}-linux-"), folder)
            with open(os.path.join(work, name + ".sha256")) as f:
                self.assertRegex(f.read(), rf"^[0-9a-f]{{64}}  {re.escape(name)}\n$")
            with tarfile.open(os.path.join(work, name)) as archive:
                self.assertEqual({m.name.split("/")[0] for m in archive.getmembers()}, {folder})
                archive.extractall(os.path.join(work, "unpacked"))
            prefix = os.path.join(work, "unpacked", folder)
            self.check_tree(prefix)
            program = os.path.join(prefix, "bin/roster")
            self.check_runs_as_the_build(program, os.path.join(prefix, "share/doc/roster/input.txt"))

    def test_entries_in_name_order_owned_by_root_at_the_release_time(self):
        with tempfile.TemporaryDirectory(prefix="roster-tgz-") as work:
            make_package("TGZ", work)
            [name] = [n for n in os.listdir(work) if n.endswith(".tar.gz")]
            with open(os.path.join(work, name), "rb") as f:
                self.assertEqual(f.read(10)[4:8], bytes(4), "a time in the gzip header")
            with tarfile.open(os.path.join(work, name)) as archive:
                members = archive.getmembers()
        check_entries(self, members)


def check_entries(test, members, in_name_order=True):
    """The entries of a tar: in the order of their names, each owned by root and
    dated at the release time."""
    names = [m.name for m in members]
    if in_name_order:
        test.assertEqual(names, sorted(names))
    for m in members:
        test.assertEqual((m.uid, m.gid, m.uname, m.gname, m.mtime),
                         (0, 0, "root", "root", RELEASE_TIME), m.name)


def ar_members(path):
    """The members of an ar archive: (name, mtime, uid, gid, permissions) each."""
    with open(path, "rb") as f:
        data = f.read()
    assert data.startswith(b"!<arch>\n")
    found, at = [], 8
    while at < len(data):
        header = data[at:at + 60].decode("ascii")
        size = int(header[48:58])
        found.append((header[:16].strip(), int(header[16:28]), int(header[28:34]),
                      int(header[34:40]), int(header[40:48], 8) & 0o7777))
        at += 60 + size + size % 2
    return found


class DebianPackage(unittest.TestCase, InstalledTree):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="roster-deb-")
        make_package("DEB", cls.work)
        cls.deb = os.path.join(cls.work, f"roster_{VERSION}_{architecture()}.deb")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def field(self, name):
        done = subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True, capture_output=True,
                              text=True)
        return done.stdout.strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "roster")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), architecture())
        self.assertEqual(self.field("Section"), "utils")
        self.assertEqual(self.field("Priority"), "optional")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        summary, *details = self.field("Description").splitlines()
        self.assertIn("roster", summary)
        # It names what the package holds, and the Windows packages.
        for word in ("roster-check", "CSV", "Russian", "MSI"):
            self.assertIn(word, " ".join(details))
        # Linked statically: it needs no package, not even the C library.
        for relation in ("Depends", "Pre-Depends", "Recommends"):
            self.assertEqual(self.field(relation), "", relation)

    def test_contents_belong_to_root_with_debian_permissions(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout.splitlines()
        self.assertNotEqual(listing, [])
        for line in listing:
            mode, owner, _, _, _, path = line.split(None, 5)
            self.assertEqual(owner, "root/root", path)
            if mode.startswith("d") or path in {f"./usr/bin/{p}" for p in PROGRAMS}:
                self.assertEqual(mode[1:], "rwxr-xr-x", path)
            else:
                self.assertEqual(mode, "-rw-r--r--", path)

    def test_members_and_entries_carry_the_release_time_and_fixed_modes(self):
        self.assertEqual(ar_members(self.deb),
                         [(name, RELEASE_TIME, 0, 0, 0o644)
                          for name in ("debian-binary", "control.tar.gz", "data.tar.gz")])
        # CPack writes the control files in an order of its own, the same every time.
        for part, in_name_order in (("--ctrl-tarfile", False), ("--fsys-tarfile", True)):
            tar = subprocess.run(["dpkg-deb", part, self.deb], check=True,
                                 capture_output=True).stdout
            with tarfile.open(fileobj=io.BytesIO(tar)) as archive:
                check_entries(self, archive.getmembers(), in_name_order)

    def test_unpacked_into_an_empty_root_it_runs_the_example(self):
        with tempfile.TemporaryDirectory(prefix="roster-root-") as root:
            subprocess.run(["dpkg-deb", "-x", self.deb, root], check=True)
            prefix = os.path.join(root, "usr")
            self.assertEqual(os.listdir(root), ["usr"])
            self.check_tree(prefix, DEB_ONLY)
            program = os.path.join(prefix, "bin/roster")
            self.check_runs_as_the_build(program, os.path.join(prefix, "share/doc/roster/input.txt"))
            # The changelog's latest entry is this version.
            with gzip.open(os.path.join(prefix, "share/doc/roster/changelog.gz"), "rt") as f:
                changelog = f.read()
            self.assertTrue(changelog.startswith(f"roster ({VERSION}) "))
            latest = changelog.split("\n -- ")[0]
            for word in ("roster-check", "CSV", "Russian", "MSI"):
                self.assertIn(word, latest)

    def test_dpkg_installs_and_removes_it_in_a_root_of_its_own(self):
        with tempfile.TemporaryDirectory(prefix="roster-dpkg-") as root:
            database = os.path.join(root, "var/lib/dpkg")
            for folder in ("info", "updates"):
                os.makedirs(os.path.join(database, folder))
            open(os.path.join(database, "status"), "w").close()
            dpkg = ["dpkg", f"--root={root}", "--force-not-root", "--log=/dev/null"]
            subprocess.run(dpkg + ["-i", self.deb], check=True, stdout=subprocess.DEVNULL)
            self.check_tree(os.path.join(root, "usr"), DEB_ONLY)
            self.check_runs_as_the_build(os.path.join(root, "usr/bin/roster"),
                                         os.path.join(root, "usr/share/doc/roster/input.txt"))
            subprocess.run(dpkg + ["-r", "roster"], check=True, stdout=subprocess.DEVNULL)
            self.assertEqual(os.listdir(root), ["var"], "dpkg -r left files behind")

    def test_lintian_finds_no_error(self):
        done = subprocess.run(["lintian", "--fail-on", "error", "--info", self.deb],
                              capture_output=True, text=True)
        print(done.stdout, end="")
        errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [])
        self.assertEqual(done.returncode, 0, done.stderr)


class ManualPage(unittest.TestCase):
    def setUp(self):
        with open(MANUAL, encoding="ascii") as f:
            self.text = f.read()

    def test_every_page_renders_without_warnings_in_each_language(self):
        for page in MANUAL_PAGES:
            for language in MANUAL_LANGUAGES:
                with self.subTest(page=page, language=language):
                    # As groff reads a UTF-8 page (-k) and as man, and lintian with it,
                    # reads an installed one.
                    done = subprocess.run(["groff", "-k", "-Tutf8", "-man", "-ww", "-z",
                                           built_page(page, language)],
                                          capture_output=True, text=True)
                    self.assertEqual((done.returncode, done.stderr), (0, ""))
                    done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8",
                                           "-Z", built_page(page, language)],
                                          capture_output=True, text=True,
                                          env=dict(os.environ, MANWIDTH="80"))
                    self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_each_language_has_the_same_sections_options_and_messages(self):
        """The languages share their synopsis, options, exit statuses and messages
        (written once in doc/PAGE.in): only the prose and the headings differ."""
        def outline(page, language):
            with open(built_page(page, language), encoding="utf-8") as f:
                text = f.read()
            return (len(re.findall(r"^\.SH ", text, re.M)),
                    re.findall(r"^\.TP\n(\.BI? .*)$", text, re.M),
                    re.findall(r"^\.EX\n(.*?)^\.EE$", text, re.M | re.S)[-1:])
        for page in MANUAL_PAGES:
            english = outline(page, "en")
            for language in MANUAL_LANGUAGES[1:]:
                russian = outline(page, language)
                self.assertEqual(russian[0], english[0], (page, language))
                # The options' metavariables are the language's own.
                self.assertEqual([re.sub(r'"[^"]*"$', "", line) for line in russian[1]],
                                 [re.sub(r'"[^"]*"$', "", line) for line in english[1]])
                self.assertEqual(russian[2], english[2], (page, language))

    def test_conventional_sections_with_this_version(self):
        sections = re.findall(r"^\.SH (.+)$", self.text, re.M)
        self.assertEqual(sections, ["NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "EXIT STATUS",
                                    "DIAGNOSTICS", "EXAMPLES", "SEE ALSO"])
        self.assertRegex(self.text, rf'(?m)^\.TH ROSTER 1 \S+ "roster {re.escape(VERSION)}" ')

    def test_every_page_carries_the_release_date_of_the_changelog(self):
        with open(os.path.join(SOURCE, "packaging", "changelog")) as f:
            signed = re.search(r"^ -- .*?  (.+)$", f.read(), re.M).group(1)
        date = email.utils.parsedate_to_datetime(signed).date().isoformat()
        for page in MANUAL_PAGES:
            for language in MANUAL_LANGUAGES:
                with open(built_page(page, language), encoding="utf-8") as f:
                    self.assertRegex(f.read(), rf"(?m)^\.TH \S+ 1 {date} ", page)

    def test_report_shown_is_the_one_the_program_writes(self):
        report = run(EXE).err.decode("ascii").split("\r\n")
        example = re.search(r"^\.EX\n(.*?)^\.EE$", self.text[self.text.index(".SH DIAGNOSTICS"):],
                            re.M | re.S).group(1).splitlines()
        location = re.compile(r"at (?:[0-9A-F]{8}|LLLLLLLL)\.$")  # the page shows no digits
        self.assertEqual([location.sub("at", line) for line in example],
                         [location.sub("at", line) for line in report[:2]])
        self.assertEqual(report[2:], ["", ""])


if __name__ == "__main__":
    unittest.main()
