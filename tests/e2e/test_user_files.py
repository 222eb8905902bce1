"""End-to-end tests of the files that users really save as input.txt, and of the
standard streams failing while the roster is written."""

import os
import resource
import subprocess
import tempfile
import unittest

from roster_run import (EMULATOR, EXAMPLE, EXE, SANITIZED, TIMEOUT, UNDER_EMULATOR, Student,
                        expected_output, io_error, parse_report, parse_roster, roster_file, run)

with open(EXAMPLE, "rb") as f:
    EXAMPLE_BYTES = f.read()
STUDENTS = parse_roster(EXAMPLE_BYTES)
EXAMPLE_OUTPUT = expected_output(STUDENTS)
EMPTY = Student(b"", b"", b"", 0, 0, (0,) * 5)

# Room for the program itself beside what a file's content needs.
PROGRAM_ROOM = 16 << 20


def split_name(line):
    """Surname, first name and patronymic of a full-name line: cut at its first two spaces."""
    parts = line.split(b" ", 2)
    if len(parts) == 1:
        return b"", b"", parts[0]
    if len(parts) == 2:
        return parts[0], b"", parts[1]
    return tuple(parts)


class UserFiles(unittest.TestCase):
    def assertRoster(self, result, students):
        self.assertEqual((result.code, result.err), (0, b""))
        self.assertEqual(result.out, expected_output(students))

    def test_utf8_byte_order_mark_becomes_part_of_the_first_surname(self):
        students = parse_roster(EXAMPLE_BYTES)
        students[0].surname = b"\xef\xbb\xbf" + students[0].surname
        self.assertRoster(run(b"\xef\xbb\xbf" + EXAMPLE_BYTES), students)

    def test_carriage_returns_alone_make_one_long_name_line(self):
        content = EXAMPLE_BYTES.replace(b"\r\n", b"\r")
        name = split_name(content.replace(b"\r", b""))
        self.assertRoster(run(content), [Student(*name, 0, 0, (0,) * 5)])

    def test_mixed_line_ends_give_the_same_roster(self):
        lines = EXAMPLE_BYTES.split(b"\r\n")
        mixed = b"".join(line + (b"\n" if i % 3 else b"\r\n") for i, line in enumerate(lines[:-1]))
        self.assertRoster(run(mixed), STUDENTS)

    def test_tab_between_names_stays_inside_a_field(self):
        content = b"Ivanov\tIvan Ivanovich Petrov\r\n1\r\n2\r\n5 4 3 5 4\r\n"
        self.assertRoster(run(content),
                          [Student(b"Ivanov\tIvan", b"Ivanovich", b"Petrov", 1, 2, (5, 4, 3, 5, 4))])

    def test_last_line_without_its_line_end(self):
        self.assertTrue(EXAMPLE_BYTES.endswith(b"\r\n"))
        self.assertRoster(run(EXAMPLE_BYTES[:-2]), STUDENTS)
        self.assertRoster(run(EXAMPLE_BYTES[:-2] + b"\r"), STUDENTS)

    def test_thousands_of_blank_lines_at_the_end_make_one_more_record(self):
        for blank in (b"\r\n", b"\n"):
            self.assertRoster(run(EXAMPLE_BYTES + blank * 20_000), STUDENTS + [EMPTY])
        # Lines of blanks are no empty lines: the first one is the last record's names.
        names = Student(*split_name(b" \t "), 0, 0, (0,) * 5)
        self.assertRoster(run(EXAMPLE_BYTES + b" \t \r\n" * 20_000), STUDENTS + [names])

    def test_full_name_line_of_several_megabytes(self):
        surname = bytes(range(33, 127)) * ((6 << 20) // 94)
        content = surname + b" First Patronymic\r\n3\r\n31\r\n5 4 3 2 1\r\n" + EXAMPLE_BYTES
        students = [Student(surname, b"First", b"Patronymic", 3, 31, (5, 4, 3, 2, 1))] + STUDENTS
        self.assertRoster(run(content), students)
        if not (SANITIZED or UNDER_EMULATOR):
            # The line's text grows by doubling: twice its length is all it may take.
            limit = {resource.RLIMIT_AS: 2 * len(content) + PROGRAM_ROOM}
            self.assertRoster(run(content, limits=limit), students)

    def test_blank_lines_and_long_lines_fit_in_little_memory(self):
        if SANITIZED or UNDER_EMULATOR:
            self.skipTest("needs an address-space limit on the program")
        limit = {resource.RLIMIT_AS: PROGRAM_ROOM}
        self.assertRoster(run(EXAMPLE_BYTES + b"\r\n" * 200_000, limits=limit),
                          STUDENTS + [EMPTY])
        # What follows a number on its line is passed over, not kept, however long;
        # a token of 4 MiB zeros is read 32 bytes at a time.
        skipped = (b"A B C\r\n1 " + b"x" * (4 << 20) + b"\r\n2\r\n" + b"0" * (4 << 20) +
                   b"\r\nD E F\r\n3\r\n4\r\n1 2 3 4 5 " + b"y" * (4 << 20))
        self.assertRoster(run(skipped, limits=limit),
                          [Student(b"A", b"B", b"C", 1, 2, (0,) * 5),
                           Student(b"D", b"E", b"F", 3, 4, (1, 2, 3, 4, 5))])

    def test_symbolic_links(self):
        with tempfile.TemporaryDirectory() as elsewhere:
            target = os.path.join(elsewhere, "roster.txt")
            with open(target, "wb") as f:
                f.write(EXAMPLE_BYTES)
            cases = [(target, 0, None),
                     (os.path.join(elsewhere, "missing.txt"), 1, b"File not found."),
                     (elsewhere, 1, b"File access denied.")]
            for pointee, code, message in cases:
                result = run(None, setup=lambda work: os.symlink(
                    pointee, os.path.join(work, "input.txt")))
                self.assertEqual(result.code, code, pointee)
                if code == 0:
                    self.assertEqual((result.out, result.err), (EXAMPLE_OUTPUT, b""))
                else:
                    self.assertEqual(parse_report(result.err)[2], message)
                    self.assertEqual(result.out, b"")

    def test_empty_file_and_file_of_blank_lines_are_one_record(self):
        for content in (b"", b"\r\n", b"\x1a", b"\r\n" * 1000):
            self.assertRoster(run(content), [EMPTY])
        blanks = Student(*split_name(b"   "), 0, 0, (0,) * 5)
        self.assertRoster(run(b"   \r\n\r\n\t\r\n"), [blanks])


class StreamFaults(unittest.TestCase):
    def test_pipe_closed_while_the_roster_is_written(self):
        # Much more than a pipe holds, so the program is still writing when the
        # reader goes away, as with `roster | head -c 4096`.
        content = EXAMPLE_BYTES * 200
        expected = expected_output(parse_roster(content))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(content)
            proc = subprocess.Popen(EMULATOR + [EXE], cwd=work, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                got = proc.stdout.read(4096)
                proc.stdout.close()
                err = proc.stderr.read()
                code = proc.wait(timeout=TIMEOUT)
            finally:
                proc.kill()
                proc.wait()
                proc.stderr.close()
        self.assertEqual(code, 1, "a signal ended the program" if code < 0 else err)
        self.assertEqual(parse_report(err)[::2], ("EInOutError", io_error("pipe without reader")))
        self.assertEqual(got, expected[:len(got)])

    def test_connection_reset_on_standard_output_is_not_read_as_a_code_of_the_programs(self):
        # Standard output on a socket, as under a service manager or nc. Linux's
        # number for a reset connection is 104, the program's "no standard input".
        # On Linux the first write finds the reset, and a write after it a broken
        # pipe. One student whose block ends the first 128 bytes: the failed write
        # is the last, and the report is the reset's. With more to write, the trap's
        # write-out of the rest fails too, and that failure is the one reported.
        exact = roster_file([Student("Петров".encode("cp1251"), "Пётр".encode("cp1251"),
                                     "Ива".encode("cp1251"), 1, 2, (5,) * 5)])
        self.assertEqual(len(expected_output(parse_roster(exact))), 128)
        for content, message in ((exact, io_error("connection reset")),
                                 (EXAMPLE_BYTES, io_error("pipe without reader"))):
            result = run(content, stdout="reset")
            self.assertEqual(result.code, 1, result.err)
            self.assertEqual(parse_report(result.err)[::2], ("EInOutError", message))

    def test_standard_error_closed_ends_silently_with_one(self):
        for close in ([2], [1, 2]):
            result = run(None, close=close)
            self.assertEqual((result.code, result.out, result.err), (1, b"", b""), close)

    def test_unreadable_standard_input_is_reported_after_the_roster(self):
        if UNDER_EMULATOR:
            self.skipTest("the error number is the host system's")
        # A directory opens for reading on Linux, but reading it fails with EISDIR.
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "input.txt"), "wb") as f:
                f.write(EXAMPLE_BYTES)
            stdin = os.open(work, os.O_RDONLY | os.O_DIRECTORY)
            try:
                proc = subprocess.run(EMULATOR + [EXE], cwd=work, stdin=stdin,
                                      capture_output=True, timeout=TIMEOUT)
            finally:
                os.close(stdin)
        self.assertEqual(proc.returncode, 1, proc.stderr)
        self.assertEqual(parse_report(proc.stderr)[::2], ("EInOutError", b"I/O error 21."))
        self.assertEqual(proc.stdout, EXAMPLE_OUTPUT)


if __name__ == "__main__":
    unittest.main()
