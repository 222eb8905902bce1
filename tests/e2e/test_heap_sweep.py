"""A failure at every allocation: roster_heapfail (ROSTER_EXE) fails the k-th heap
request of a run, for every k from the first request to the last of a whole run.

Every such run must end with the out-of-memory report from one of the two heap
routines and exit code 1, and standard output must hold exactly what the program
had written before the failure: nothing while input.txt is read, and while the
roster is printed every earlier block and lines 1 to 5 of the block whose grades
text or line 6 could not be built. While the roster is printed, the report names
the routine of the request that failed: the grades text is lengthened, line 6 is
a new text.
"""

import os
import tempfile
import unittest

import roster_run
import scenarios as S
from roster_run import expected_output, output_blocks

RUNNER = None


def setUpModule():
    global RUNNER
    RUNNER = roster_run.from_environment()


def routine_locations():
    """The report location of each heap routine, as the test build itself tells it."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "routines")
        RUNNER.run(S.EXAMPLE_BYTES, env={"ROSTER_HEAP_ROUTINES_FILE": path})
        with open(path) as f:
            return dict(line.split() for line in f)


def requests_of_whole_run(input_txt):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "requests")
        result = RUNNER.run(input_txt, env={"ROSTER_HEAP_REQUESTS_FILE": path})
        with open(path) as f:
            return result, int(f.read())


# The heap requests of one block, in order, by the routine that makes each.
BLOCK_REQUESTS = ("LengthenBlock", "NewBlock")  # the grades text, then line 6


def written_before_failure(output, load_requests, k):
    """Standard output when request k fails, of the whole run's output."""
    head, blocks = output_blocks(output)
    if k <= load_requests:
        return b""
    failing = (k - load_requests - 1) // len(BLOCK_REQUESTS)
    lines = blocks[failing].split(b"\r\n")
    lines_one_to_five = b"".join(line + b"\r\n" for line in lines[:5])
    return head + b"".join(blocks[:failing]) + lines_one_to_five


class HeapSweep(unittest.TestCase):
    def sweep(self, input_txt):
        output = expected_output(input_txt)
        students = len(output_blocks(output)[1])
        normal, total = requests_of_whole_run(input_txt)
        self.assertEqual((normal.code, normal.err), (0, b""))
        self.assertEqual(normal.out, output)
        load_requests = total - len(BLOCK_REQUESTS) * students
        self.assertGreaterEqual(load_requests, students)  # one record and one name each

        expected = routine_locations()
        seen = {}  # while input.txt is read
        for k in range(1, total + 1):
            result = RUNNER.run(input_txt, env={"ROSTER_FAIL_HEAP_REQUEST": k})
            self.assertEqual(result.code, 1, (k, result.err))
            report = RUNNER.parse_report(result.err)
            self.assertIsNotNone(report, (k, result.err))
            cls, location, message = report
            self.assertEqual((cls, message), ("EOutOfMemory", b"Out of memory."), k)
            if k <= load_requests:
                seen.setdefault(location, k)
            else:
                routine = BLOCK_REQUESTS[(k - load_requests - 1) % len(BLOCK_REQUESTS)]
                self.assertEqual(location, expected[routine], (k, routine))
            self.assertEqual(result.out, written_before_failure(output, load_requests, k), k)

        # One more than the whole run needs fails nothing.
        after = RUNNER.run(input_txt, env={"ROSTER_FAIL_HEAP_REQUEST": total + 1})
        self.assertEqual((after.code, after.err, after.out), (0, b"", normal.out))
        self.assertLessEqual(set(seen), set(expected.values()), seen)
        return seen, expected

    def test_every_request_of_the_example_roster(self):
        seen, expected = self.sweep(S.EXAMPLE_BYTES)
        self.assertEqual(set(seen), {expected["NewBlock"]}, "records and name lines are new blocks")

    def test_every_request_of_a_roster_with_a_long_name_line(self):
        seen, expected = self.sweep(S.LONG_NAME_LINE)
        self.assertEqual(set(seen), set(expected.values()), "a new block and a lengthened one")


if __name__ == "__main__":
    unittest.main()
