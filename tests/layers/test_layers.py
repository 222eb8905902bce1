"""src/ is a stack (check_layers.py), src/check/ a stack of its own by its table, and the
check finds each kind of fault it names."""

import os
import shutil
import tempfile
import unittest

import check_layers

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SRC = os.path.join(ROOT, "src")


def tree(files):
    """A src/ of the given {path: text} in a new temporary directory."""
    root = tempfile.mkdtemp()
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)
    return root


# A small stack: low at the bottom, high on top, and a unit that uses another.
STACK = {
    "platform/seam.h": "#include <unistd.h>\n",
    "low/a.h": '#include "platform/seam.h"\n',
    "low/a.cpp": '#include "low/a.h"\n#include "low/b.h"\n',
    "low/b.h": "",
    "high/c.cpp": '#include "low/a.h"\n#include <vector>\n#include <cstdio>\n#include <stdint.h>\n',
    # Two folders of check, each a library that links the one it includes.
    "check/text/a.h": "",
    "check/text/CMakeLists.txt": "add_library(check_text STATIC a.cpp)\n",
    "check/findings/b.h": '#include "check/text/a.h"\n',
    "check/findings/CMakeLists.txt":
        "add_library(check_findings STATIC b.cpp)\n"
        "target_link_libraries(check_findings PUBLIC check_text io_messages)\n",
    # The one folder that may use a library's header.
    "check/workbook/z.cpp": "#include <zlib.h>\n",
    "check/workbook/CMakeLists.txt": "add_library(check_workbook STATIC z.cpp)\n",
}


class Layers(unittest.TestCase):
    def test_src_is_a_stack(self):
        self.assertEqual(check_layers.faults(SRC), [])

    def test_a_stack_passes(self):
        self.assertEqual(check_layers.faults(tree(STACK)), [])

    def test_each_fault_is_found(self):
        cases = {
            "an include that runs upward":
                ({"low/b.h": '#include "high/c.h"\n', "high/c.h": ""},
                 "folders include each other: high, low"),
            "two units that use each other through a third":
                ({"low/b.h": '#include "low/d.h"\n', "low/d.h": "",
                  "low/d.cpp": '#include "low/d.h"\n#include "low/a.h"\n'},
                 "units use each other: low/a, low/b, low/d"),
            **{f"<{header}> outside the seam":
               ({"low/b.h": f"#include <{header}>\n"}, "low/b.h speaks to the system")
               for header in ("windows.h", "unistd.h", "fcntl.h", "sys/stat.h", "shellapi.h")},
            "a library's header outside the folder that may use it":
                ({"low/b.h": "#include <zlib.h>\n"}, "low/b.h speaks to the system"),
            "errno outside the seam":
                ({"high/c.cpp": "int e = errno;\n"}, "high/c.cpp speaks to the system"),
            "a system test outside the seam":
                ({"low/b.h": "#ifdef _WIN32\n#endif\n"}, "low/b.h speaks to the system"),
            "an include that names no file of src/":
                ({"low/b.h": '#include "b.h"\n'}, "low/b.h includes b.h, which is not in src/"),
            "an include upward in check":
                ({"check/text/a.h": '#include "check/findings/b.h"\n'},
                 "src/check/text/ includes check/findings/, which its row of CHECK_LAYERS"),
            "an include sideways in check that the table does not allow":
                ({"check/reading/a.h": "",
                  "check/reading/CMakeLists.txt": "add_library(check_reading STATIC a.cpp)\n",
                  "check/files/c.h": '#include "check/reading/a.h"\n',
                  "check/files/CMakeLists.txt": "add_library(check_files STATIC c.cpp)\n"
                                                "target_link_libraries(check_files check_reading)\n"},
                 "src/check/files/ includes check/reading/, which its row of CHECK_LAYERS"),
            "check's code included from outside it":
                ({"low/b.h": '#include "check/text/a.h"\n'},
                 "src/low/ includes check/text/: only roster-check"),
            "a folder of check that the table does not know":
                ({"check/extra/e.h": ""}, "src/check/extra/ is not in the table"),
            "a file in src/check/ itself":
                ({"check/loose.h": ""}, "check/loose.h stands in src/check/ itself"),
            "a folder of check without its library":
                ({"check/findings/CMakeLists.txt": "add_library(findings STATIC b.cpp)\n"},
                 "src/check/findings/CMakeLists.txt makes no library check_findings"),
            "an include that the library does not link":
                ({"check/findings/CMakeLists.txt": "add_library(check_findings STATIC b.cpp)\n"},
                 "src/check/findings/ includes check/text/, which its library does not link"),
            "a link that no include needs":
                ({"check/findings/b.h": ""},
                 "src/check/findings/CMakeLists.txt links check/text/, which no file"),
        }
        for what, (change, fault) in cases.items():
            with self.subTest(what):
                found = check_layers.faults(tree({**STACK, **change}))
                self.assertTrue(any(f.startswith(fault) for f in found), found)

    def test_an_include_planted_upward_in_check_is_caught(self):
        # The real tree, with the table's reader including the command line.
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        src = os.path.join(root, "src")
        shutil.copytree(SRC, src)
        with open(os.path.join(src, "check", "table", "csv_reader.cpp"), "a") as f:
            f.write('#include "check/cli/run.h"\n')
        found = check_layers.faults(src)
        self.assertIn("src/check/table/ includes check/cli/, which its row of CHECK_LAYERS does "
                      "not allow", found)
        self.assertIn("src/check/table/ includes check/cli/, which its library does not link",
                      found)

    def test_the_developer_guide_has_a_row_for_every_folder_of_check(self):
        with open(os.path.join(ROOT, "doc", "developer-guide.md"), encoding="utf-8") as f:
            rows = [line for line in f if line.startswith("| `src/")]
        for folder in check_layers.check_folders(SRC):
            with self.subTest(folder):
                self.assertTrue(any(row.startswith(f"| `src/{folder}/`") for row in rows),
                                f"no row for src/{folder}/ in the table of the architecture")


if __name__ == "__main__":
    unittest.main()
