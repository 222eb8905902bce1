"""End-to-end tests: the built program in a directory of its own, with real files,
pipes and devices on its standard streams, compared byte for byte."""

import os
import resource
import select
import tempfile
import time
import unittest

from roster_run import (EXAMPLE, SANITIZED, UNDER_EMULATOR, Student, expected_output, io_error,
                        parse_report, parse_roster, roster_file, run, start)

with open(EXAMPLE, "rb") as f:
    EXAMPLE_BYTES = f.read()
EXAMPLE_OUTPUT = expected_output(parse_roster(EXAMPLE_BYTES))

ONE = roster_file([Student(b"\xc8\xe2\xe0\xed\xee\xe2", b"\xc8\xe2\xe0\xed",
                           b"\xc8\xe2\xe0\xed\xee\xe2\xe8\xf7", 1, 2, (5, 4, 3, 5, 4))])


def many(count):
    return b"A B C\r\n1\r\n2\r\n5 4 3 2 1\r\n" * count


class ReportAssertions(unittest.TestCase):
    def assertReport(self, result, cls, message):
        """Exit code 1 and exactly the three report lines on standard error."""
        self.assertEqual(result.code, 1, result.err)
        report = parse_report(result.err)
        self.assertIsNotNone(report, result.err)
        self.assertEqual(report[0], cls)
        self.assertEqual(report[2], message)
        return report[1]


class NormalRun(unittest.TestCase):
    def test_example_roster_to_a_file(self):
        result = run(EXAMPLE_BYTES)
        self.assertEqual((result.code, result.err), (0, b""))
        self.assertEqual(result.out, EXAMPLE_OUTPUT)

    def test_one_student(self):
        result = run(ONE)
        self.assertEqual(result.code, 0)
        self.assertTrue(result.out.startswith("Прочитано записей: 1\r\n\r\n".encode("cp1251")))
        self.assertEqual(result.out, expected_output(parse_roster(ONE)))

    def test_same_bytes_through_a_pipe_and_to_a_device(self):
        self.assertEqual(run(EXAMPLE_BYTES, stdout="pipe").out, EXAMPLE_OUTPUT)
        self.assertEqual(run(EXAMPLE_BYTES, stdout="null").code, 0)

    def test_command_line_is_ignored(self):
        result = run(ONE, args=["--help", "other.txt"])
        self.assertEqual((result.code, result.out), (0, expected_output(parse_roster(ONE))))

    def test_pipe_receives_full_blocks_before_the_wait_and_the_rest_after(self):
        with tempfile.TemporaryDirectory() as work:
            proc = start(EXAMPLE_BYTES, work)
            try:
                full = len(EXAMPLE_OUTPUT) // 128 * 128
                got = b""
                while len(got) < full:
                    chunk = os.read(proc.stdout.fileno(), 65536)
                    self.assertTrue(chunk, "output ended before the wait")
                    got += chunk
                self.assertEqual(got, EXAMPLE_OUTPUT[:full])
                # The last partial block waits for Enter; the program waits too.
                ready, _, _ = select.select([proc.stdout], [], [], 0.5)
                self.assertEqual(ready, [])
                self.assertIsNone(proc.poll())
                proc.stdin.write(b"\r\n")
                proc.stdin.flush()
                rest = proc.stdout.read()
                self.assertEqual(proc.wait(timeout=60), 0)
                self.assertEqual(got + rest, EXAMPLE_OUTPUT)
            finally:
                proc.kill()
                proc.wait()
                for stream in (proc.stdin, proc.stdout, proc.stderr):
                    stream.close()


class StandardInput(unittest.TestCase):
    def wait_ends_after(self, typed):
        """The program ends after typed arrives, while its standard input stays open."""
        with tempfile.TemporaryDirectory() as work:
            proc = start(ONE, work)
            try:
                proc.stdin.write(typed)
                proc.stdin.flush()
                self.assertEqual(proc.wait(timeout=60), 0)
                self.assertEqual(proc.stdout.read(), expected_output(parse_roster(ONE)))
            finally:
                proc.kill()
                proc.wait()
                for stream in (proc.stdin, proc.stdout, proc.stderr):
                    stream.close()

    def test_enter_ends_the_wait(self):
        self.wait_ends_after(b"\r\n")

    def test_only_the_first_line_is_read(self):
        self.wait_ends_after(b"first\nsecond\nthird\n")

    def test_ctrl_z_ends_the_wait_as_enter_does(self):
        self.wait_ends_after(b"\x1a\r\n")
        self.wait_ends_after(b"text\x1a")

    def test_end_of_input_ends_the_wait(self):
        for stdin in ("null", b"", b"no line end"):
            result = run(ONE, stdin=stdin)
            self.assertEqual((result.code, result.err), (0, b""), stdin)
            self.assertEqual(result.out, expected_output(parse_roster(ONE)))


class InputFiles(unittest.TestCase):
    def test_empty_file_is_one_empty_record(self):
        result = run(b"")
        self.assertEqual(result.code, 0)
        self.assertEqual(result.out, expected_output([Student(b"", b"", b"", 0, 0, (0,) * 5)]))

    def test_line_feeds_alone_give_the_same_roster(self):
        students = parse_roster(EXAMPLE_BYTES)
        self.assertEqual(run(roster_file(students, b"\n")).out, EXAMPLE_OUTPUT)

    def test_ctrl_z_ends_the_roster(self):
        result = run(ONE + b"\x1a" + EXAMPLE_BYTES)
        self.assertEqual(result.out, expected_output(parse_roster(ONE)))

    def test_names_are_cut_to_their_fields(self):
        long = Student(b"S" * 40, b"F" * 25, b"P" * 21, 300, 256, (-1, 0, 255, 7, 1000))
        result = run(roster_file([long]))
        self.assertEqual(result.code, 0)
        self.assertEqual(result.out, expected_output([long]))
        self.assertIn(b"44\r\n", result.out)

    def test_symbolic_link_is_followed(self):
        def link(work):
            with open(os.path.join(work, "real.txt"), "wb") as f:
                f.write(ONE)
            os.symlink("real.txt", os.path.join(work, "input.txt"))
        self.assertEqual(run(None, setup=link).out, expected_output(parse_roster(ONE)))


class Failures(ReportAssertions):
    def test_missing_input_file(self):
        result = run(None)
        self.assertReport(result, "EInOutError", b"File not found.")
        self.assertEqual(result.out, b"")

    def test_input_file_that_is_a_directory(self):
        result = run(None, setup=lambda work: os.mkdir(os.path.join(work, "input.txt")))
        self.assertReport(result, "EInOutError", b"File access denied.")
        self.assertEqual(result.out, b"")

    def test_input_file_without_read_permission(self):
        if os.geteuid() == 0:
            self.skipTest("root reads every file")
        def lock(work):
            path = os.path.join(work, "input.txt")
            open(path, "wb").close()
            os.chmod(path, 0)
        self.assertReport(run(None, setup=lock), "EInOutError", b"File access denied.")

    def test_malformed_numbers_print_nothing(self):
        for text in (b"A B C\r\nfirst\r\n1\r\n1 1 1 1 1\r\n", b"A B C\r\n1\r\n1\r\n5,4,3,5,4\r\n",
                     ONE + b"D E F\r\n1\r\n99999999999\r\n1 1 1 1 1\r\n"):
            result = run(text)
            self.assertReport(result, "EInOutError", b"Invalid numeric input.")
            self.assertEqual(result.out, b"")

    def test_same_failure_same_report_and_different_tests_different_locations(self):
        missing = [run(None).err for _ in range(2)]
        self.assertEqual(missing[0], missing[1])
        course = run(b"A B C\r\nfirst\r\n1\r\n1 1 1 1 1\r\n")
        grade = run(b"A B C\r\n1\r\n1\r\n1 1 x 1 1\r\n")
        locations = {parse_report(r.err)[1] for r in (run(None), course, grade)}
        self.assertEqual(len(locations), 3)

    def test_a_test_has_one_location_whichever_student_it_fires_for(self):
        bad_course, bad_grade = b"A B C\r\nx\r\n1\r\n1 1 1 1 1\r\n", b"A B C\r\n1\r\n1\r\n1 x\r\n"
        for bad in (bad_course, bad_grade):
            locations = {parse_report(run(many(before) + bad).err)[1] for before in (0, 1, 2, 7)}
            self.assertEqual(len(locations), 1, bad)

    def test_standard_output_closed(self):
        result = run(ONE, close=[1])
        self.assertReport(result, "EInOutError", b"I/O error 105.")

    def test_standard_input_closed_after_the_whole_roster(self):
        result = run(EXAMPLE_BYTES, close=[0])
        self.assertReport(result, "EInOutError", io_error("no standard input"))
        self.assertEqual(result.out, EXAMPLE_OUTPUT)

    def test_full_device(self):
        result = run(ONE, stdout="full")
        self.assertReport(result, "EInOutError", io_error("device full"))

    def test_pipe_without_reader_is_an_error_not_a_signal(self):
        result = run(EXAMPLE_BYTES, stdout="broken")
        self.assertReport(result, "EInOutError", io_error("pipe without reader"))

    def test_failed_final_write_out_is_reported(self):
        # Room for every full block but not for the last partial one.
        room = len(EXAMPLE_OUTPUT) // 128 * 128
        result = run(EXAMPLE_BYTES, limits={resource.RLIMIT_FSIZE: room})
        self.assertReport(result, "EInOutError", io_error("file too large"))
        self.assertEqual(result.out, EXAMPLE_OUTPUT[:room])

    def test_file_size_limit_in_the_middle(self):
        result = run(EXAMPLE_BYTES, limits={resource.RLIMIT_FSIZE: 1000})
        self.assertReport(result, "EInOutError", io_error("file too large"))
        self.assertEqual(result.out, EXAMPLE_OUTPUT[:1000])  # short writes are carried on


@unittest.skipIf(SANITIZED or UNDER_EMULATOR, "needs an address-space limit on the program")
class OutOfMemory(ReportAssertions):
    LIMIT = {resource.RLIMIT_AS: 64 << 20}

    def test_endless_full_name_line_and_very_many_records(self):
        def endless(work):
            os.symlink("/dev/zero", os.path.join(work, "input.txt"))
        name = run(None, setup=endless, limits=self.LIMIT)
        lengthen = self.assertReport(name, "EOutOfMemory", b"Out of memory.")
        self.assertEqual(name.out, b"")

        records = run(many(1_000_000), limits=self.LIMIT)
        new_block = self.assertReport(records, "EOutOfMemory", b"Out of memory.")
        self.assertEqual(records.out, b"")
        self.assertNotEqual(lengthen, new_block)
        self.assertEqual(run(many(1_000_000), limits=self.LIMIT).err, records.err)


class Limits(unittest.TestCase):
    def test_more_than_sixty_five_thousand_students_are_counted_in_full(self):
        for count in (65_536, 65_537):
            result = run(many(count))
            self.assertEqual(result.code, 0)
            head = "Прочитано записей: {}\r\n\r\n".format(count).encode("cp1251")
            self.assertTrue(result.out.startswith(head), result.out[:40])
            one = expected_output([parse_roster(many(1))[0]])[len(expected_output([])):]
            self.assertEqual(len(result.out), len(head) + count * len(one))
            self.assertTrue(result.out.endswith(one))


if __name__ == "__main__":
    unittest.main()
