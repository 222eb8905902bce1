"""End-to-end test against the plain reference: generated rosters from a fixed seed,
each run through the built program, every byte of standard output and the exit
code compared with what the reference says the run must give.

ROSTER_REFERENCE_TOOL is tests/tools/roster_reference_tool, built for the same
system as the program (it runs once, under the same emulator, for the whole batch);
ROSTER_GENERATED_COUNT says how many rosters to run."""

import concurrent.futures
import os
import subprocess
import tempfile
import unittest

import roster_gen
import roster_run
from roster_run import TIMEOUT

SEED = "roster-reference-1"
COUNT = int(os.environ.get("ROSTER_GENERATED_COUNT", "2000"))
TOOL = os.environ.get("ROSTER_REFERENCE_TOOL")
WORKERS = 8
RUNNER = None


def setUpModule():
    global RUNNER
    RUNNER = roster_run.from_environment()


def expected_runs(directories, work):
    """(standard output, exit code) of each roster, from one run of the reference tool."""
    done = RUNNER.run_command(RUNNER.command(TOOL, ["."]), cwd=work, stdin=subprocess.DEVNULL,
                              timeout=TIMEOUT)
    if done.returncode != 0:
        raise AssertionError("the reference tool: exit code %d, %r" % (done.returncode,
                                                                       done.stderr))
    expected = []
    for path in directories:
        with open(os.path.join(path, "expected.out"), "rb") as f:
            out = f.read()
        with open(os.path.join(path, "expected.code"), "rb") as f:
            code = int(f.read())
        expected.append((out, code))
    return expected


def run_in(path):
    """Runs the program in the roster's directory: standard input empty, standard
    output a file."""
    return RUNNER.run(stdin="null", work=path)


def difference(index, path, want):
    """What the program did wrong on one roster, or None."""
    result = run_in(path)
    result_code, result_out, result_err = result.code, result.out, result.err
    out, code = want
    if result_code != code:
        return "roster %d: exit code %d, not %d; %r" % (index, result_code, code, result_err)
    if result_out != out:
        at = next((i for i, (a, b) in enumerate(zip(result_out, out)) if a != b),
                  min(len(result_out), len(out)))
        return "roster %d: output differs from byte %d: %r instead of %r" % (
            index, at, result_out[at:at + 40], out[at:at + 40])
    if code == 1:
        report = RUNNER.parse_report(result_err)
        if report is None or report[0] != "EInOutError" or report[2] != b"Invalid numeric input.":
            return "roster %d: not the report of a malformed number: %r" % (index, result_err)
    elif result_err:
        return "roster %d: standard error %r" % (index, result_err)
    return None


@unittest.skipUnless(TOOL, "needs ROSTER_REFERENCE_TOOL")
class Generated(unittest.TestCase):
    def test_generated_rosters_print_what_the_reference_prints(self):
        with tempfile.TemporaryDirectory(prefix="roster-generated-") as work:
            directories = roster_gen.write_rosters(SEED, COUNT, work)
            expected = expected_runs(directories, work)
            failed = sum(code for _, code in expected)
            # The seed is fixed: this only guards against a generator that lost its shapes.
            self.assertTrue(0 < failed < COUNT // 2, "%d of %d rosters fail" % (failed, COUNT))
            with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
                found = [d for d in pool.map(difference, range(COUNT), directories, expected)
                         if d]
        self.assertEqual(found[:5], [], "%d of %d rosters differ (seed %s; regenerate with "
                         "roster_gen.py)" % (len(found), COUNT, SEED))


if __name__ == "__main__":
    unittest.main()
