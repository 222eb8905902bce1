#!/usr/bin/env python3
"""roster-check's message catalogue: the template extracted from the sources, and the
translations in po/ kept in step with it.

  po.py template OUT   writes the template (.pot) of every marked text to OUT
  po.py update         merges a fresh template into every po/LANGUAGE.po (msgmerge):
                       new texts come in untranslated, changed ones fuzzy, for a
                       translator to finish; the tests accept neither

Texts are declared with English("...") and EnglishPlural("...", "...") in each folder's
messages.h (src/check/diagnostics/message.h), all in printf form (c-format)."""
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
PO = os.path.join(ROOT, "po")
KEYWORDS = ["English:1", "EnglishPlural:1,2"]
FLAGS = ["English:1:c-format", "EnglishPlural:1:c-format", "EnglishPlural:2:c-format"]


def sources():
    """The sources that may hold marked texts, as paths from the tree's top."""
    found = glob.glob("src/**/*.cpp", root_dir=ROOT, recursive=True)
    found += glob.glob("src/**/*.h", root_dir=ROOT, recursive=True)
    return sorted(found)


def languages():
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def template(out):
    # References name the file alone, without its lines, so that an edit elsewhere in
    # a source leaves the catalogue as it was.
    command = ["xgettext", "--language=C++", "--from-code=UTF-8", "--no-wrap", "--sort-by-file",
               "--add-location=file", "--add-comments=TRANSLATORS:", "--package-name=roster",
               "--msgid-bugs-address=", "-o", out]
    command += ["--keyword=" + k for k in KEYWORDS] + ["--flag=" + f for f in FLAGS]
    subprocess.run(command + sources(), cwd=ROOT, check=True)


def update():
    with tempfile.TemporaryDirectory() as work:
        pot = os.path.join(work, "roster-check.pot")
        template(pot)
        for language in languages():
            po = os.path.join(PO, language + ".po")
            subprocess.run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-wrap",
                            "--sort-by-file", "--add-location=file", po, pot], check=True)


def main(argv):
    if argv[1:2] == ["template"] and len(argv) == 3:
        template(os.path.abspath(argv[2]))
    elif argv[1:] == ["update"]:
        update()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
