"""src/ is a stack (check_layers.py), and the check finds each kind of fault it names."""

import os
import tempfile
import unittest

import check_layers

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")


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
    "check/workbook/z.cpp": "#include <zlib.h>\n",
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
        }
        for what, (change, fault) in cases.items():
            with self.subTest(what):
                found = check_layers.faults(tree({**STACK, **change}))
                self.assertTrue(any(f.startswith(fault) for f in found), found)


if __name__ == "__main__":
    unittest.main()
