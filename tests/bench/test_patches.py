"""Every patch of bench/fast-paths/ applies to the tree as it is now.

Each take-away patch takes one fast path out of the tree, and each add-back patch
puts one back; bench/fast_paths.sh builds the tree once per patch and stops at the
first that no longer applies. So a change to code that a patch touches must make
that patch again, and this test says so when the change is made, not at the next
bench run.
"""

import glob
import os
import subprocess
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PATCHES = sorted(glob.glob(os.path.join(ROOT, "bench", "fast-paths", "**", "*.patch"),
                           recursive=True))


class BenchPatches(unittest.TestCase):
    def test_every_patch_applies_to_the_tree(self):
        self.assertTrue(PATCHES, "no patches found under bench/fast-paths/")
        for patch in PATCHES:
            name = os.path.relpath(patch, ROOT)
            with self.subTest(patch=name):
                # From the top of the tree: git apply ignores paths outside the
                # directory it runs in. --check changes nothing.
                done = subprocess.run(["git", "apply", "--check", patch], cwd=ROOT,
                                      capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, f"{name} no longer applies:\n{done.stderr}")


if __name__ == "__main__":
    unittest.main()
