"""roster-check's catalogue as gettext's own tools see it: every po/LANGUAGE.po is
valid (msgfmt --check: placeholders and plural forms that match the English), and
translates every text that the sources mark, nothing fuzzy, nothing left over."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import po  # noqa: E402


def messages(path):
    """The msgids of a .po or .pot file (the header aside), with whether each is
    translated and not fuzzy, as msgattrib sees them."""
    def ids(*options):
        out = subprocess.run(["msgattrib", "--no-wrap", *options, path], capture_output=True,
                             text=True, check=True).stdout
        return set(re.findall(r'^msgid "(.*)"$', out, re.M)) - {""}
    return ids(), ids("--translated", "--no-fuzzy", "--no-obsolete")


class Catalogue(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.pot = os.path.join(cls.work.name, "roster-check.pot")
        po.template(cls.pot)
        cls.marked, _ = messages(cls.pot)

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_the_sources_mark_texts(self):
        self.assertTrue(self.marked)

    def test_every_language_is_valid_and_complete(self):
        for language in po.languages():
            with self.subTest(language=language):
                path = os.path.join(po.PO, language + ".po")
                check = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull,
                                        path], capture_output=True, text=True)
                self.assertEqual(check.returncode, 0, check.stderr)
                self.assertNotRegex(check.stderr, "fuzzy|untranslated", check.stderr)
                _, translated = messages(path)
                self.assertEqual(sorted(self.marked - translated), [],
                                 "marked in the sources, not translated (run scripts/po.py update)")
                self.assertEqual(sorted(translated - self.marked), [],
                                 "translated, but no source marks it any more")

    def test_russian_has_three_plural_forms(self):
        with open(os.path.join(po.PO, "ru.po"), encoding="utf-8") as f:
            self.assertIn("nplurals=3;", f.read())


if __name__ == "__main__":
    unittest.main()
