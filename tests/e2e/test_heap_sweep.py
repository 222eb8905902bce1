"""A failure at every allocation: roster_heapfail (ROSTER_EXE) fails the k-th heap
request of a run, for every k from the first request to the last of a whole run.

Every such run must end with the out-of-memory report from one of the two heap
routines and exit code 1, and standard output must hold exactly what the program
had written before the failure: nothing while input.txt is read, and while the
roster is printed every earlier block and lines 1 to 5 of the block whose grades
text or line 6 could not be built.
"""

import os
import tempfile
import unittest

from roster_run import (EXAMPLE, Student, block, expected_output, parse_report, parse_roster,
                        roster_file, run)

with open(EXAMPLE, "rb") as f:
    EXAMPLE_BYTES = f.read()

# A full-name line longer than the first heap block of a text, so that it is lengthened.
LONG_NAME = roster_file([Student(b"S" * 150, b"F" * 90, b"P" * 80, 3, 31, (5, 5, 4, 4, 3)),
                         Student(b"A", b"B", b"C", 1, 1, (1, 2, 3, 4, 5))])


def routine_locations():
    """The report location of each heap routine, as the test build itself tells it."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "routines")
        with_heap_plan(ROSTER_HEAP_ROUTINES_FILE=path)(EXAMPLE_BYTES)
        with open(path) as f:
            return dict(line.split() for line in f)


def with_heap_plan(**variables):
    """Runs roster_heapfail with these environment variables set for it alone."""
    def call(*args, **kwargs):
        saved = {name: os.environ.get(name) for name in variables}
        os.environ.update({name: str(value) for name, value in variables.items()})
        try:
            return run(*args, **kwargs)
        finally:
            for name, value in saved.items():
                if value is None:
                    del os.environ[name]
                else:
                    os.environ[name] = value
    return call


def requests_of_whole_run(input_txt):
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "requests")
        result = with_heap_plan(ROSTER_HEAP_REQUESTS_FILE=path)(input_txt)
        with open(path) as f:
            return result, int(f.read())


def written_before_failure(students, load_requests, k):
    """Standard output when request k fails: the printer asks for two texts per block."""
    output = expected_output(students)
    head = output[:len(output) - sum(len(block(s)) for s in students)]
    if k <= load_requests:
        return b""
    failing = (k - load_requests - 1) // 2
    lines = block(students[failing]).split(b"\r\n")
    lines_one_to_five = b"".join(line + b"\r\n" for line in lines[:5])
    return head + b"".join(block(s) for s in students[:failing]) + lines_one_to_five


class HeapSweep(unittest.TestCase):
    def sweep(self, input_txt):
        students = parse_roster(input_txt)
        normal, total = requests_of_whole_run(input_txt)
        self.assertEqual((normal.code, normal.err), (0, b""))
        self.assertEqual(normal.out, expected_output(students))
        load_requests = total - 2 * len(students)
        self.assertGreaterEqual(load_requests, len(students))  # one record and one name each

        expected = routine_locations()
        seen = {}
        for k in range(1, total + 1):
            result = with_heap_plan(ROSTER_FAIL_HEAP_REQUEST=k)(input_txt)
            self.assertEqual(result.code, 1, (k, result.err))
            report = parse_report(result.err)
            self.assertIsNotNone(report, (k, result.err))
            cls, location, message = report
            self.assertEqual((cls, message), ("EOutOfMemory", b"Out of memory."), k)
            seen.setdefault(location, k)
            self.assertEqual(result.out, written_before_failure(students, load_requests, k), k)

        # One more than the whole run needs fails nothing.
        after = with_heap_plan(ROSTER_FAIL_HEAP_REQUEST=total + 1)(input_txt)
        self.assertEqual((after.code, after.err, after.out), (0, b"", normal.out))
        self.assertLessEqual(set(seen), set(expected.values()), seen)
        return seen, expected

    def test_every_request_of_the_example_roster(self):
        seen, expected = self.sweep(EXAMPLE_BYTES)
        self.assertEqual(set(seen), {expected["NewBlock"]})

    def test_every_request_of_a_roster_with_a_long_name_line(self):
        seen, expected = self.sweep(LONG_NAME)
        self.assertEqual(set(seen), set(expected.values()), "a new block and a lengthened one")


if __name__ == "__main__":
    unittest.main()
