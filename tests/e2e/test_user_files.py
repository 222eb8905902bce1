"""End-to-end tests of the files that users really save as input.txt, and of the
standard streams failing while the roster is written. The scenarios are those of
scenarios.py."""

import unittest

import roster_run
import scenarios as S
from roster_run import Student, expected_output, roster_file

RUNNER = None


def setUpModule():
    global RUNNER
    RUNNER = roster_run.from_environment()


def run(scenario):
    return S.run_or_skip(scenario, RUNNER)


def split_name(line):
    """Surname, first name and patronymic of a full-name line: cut at its first two spaces."""
    parts = line.split(b" ", 2)
    if len(parts) == 1:
        return b"", b"", parts[0]
    if len(parts) == 2:
        return parts[0], b"", parts[1]
    return tuple(parts)


class UserFiles(unittest.TestCase):
    """Each file against the plain, well-formed roster that it must read as: the
    output that the plain reference gives for those students."""

    def assertRoster(self, result, well_formed):
        self.assertEqual((result.code, result.err), (0, b""))
        self.assertEqual(result.out, expected_output(well_formed))

    def test_utf8_byte_order_mark_becomes_part_of_the_first_surname(self):
        # The example is well-formed: the mark is the first three bytes of a surname.
        self.assertRoster(run(S.BYTE_ORDER_MARK), S.BYTE_ORDER_MARK.input_txt)

    def test_carriage_returns_alone_make_one_long_name_line(self):
        name = split_name(S.CARRIAGE_RETURNS_ALONE.input_txt.replace(b"\r", b""))
        self.assertRoster(run(S.CARRIAGE_RETURNS_ALONE),
                          roster_file([Student(*name, 0, 0, (0,) * 5)]))

    def test_mixed_line_ends_give_the_same_roster(self):
        self.assertRoster(run(S.MIXED_LINE_ENDS), S.EXAMPLE_BYTES)

    def test_tab_between_names_stays_inside_a_field(self):
        self.assertRoster(run(S.TAB_BETWEEN_NAMES), roster_file(
            [Student(b"Ivanov\tIvan", b"Ivanovich", b"Petrov", 1, 2, (5, 4, 3, 5, 4))]))

    def test_last_line_without_its_line_end(self):
        self.assertTrue(S.EXAMPLE_BYTES.endswith(b"\r\n"))
        for scenario in S.NO_FINAL_LINE_END:
            self.assertRoster(run(scenario), S.EXAMPLE_BYTES)

    def test_thousands_of_blank_lines_at_the_end_make_one_more_record(self):
        for scenario in S.BLANK_LINES_AT_THE_END:
            self.assertRoster(run(scenario), S.EXAMPLE_BYTES + roster_file([S.EMPTY]))
        # Lines of blanks are no empty lines: the first one is the last record's names.
        names = Student(*split_name(b" \t "), 0, 0, (0,) * 5)
        self.assertRoster(run(S.LINES_OF_BLANKS_AT_THE_END),
                          S.EXAMPLE_BYTES + roster_file([names]))

    def test_full_name_line_of_several_megabytes(self):
        well_formed = roster_file(
            [Student(S.LONG_NAME, b"First", b"Patronymic", 3, 31, (5, 4, 3, 2, 1))])
        well_formed += S.EXAMPLE_BYTES
        self.assertRoster(run(S.SEVERAL_MEGABYTE_NAME), well_formed)
        # The line's text grows by doubling: twice its length is all it may take.
        self.assertRoster(run(S.SEVERAL_MEGABYTE_NAME_IN_LITTLE_MEMORY), well_formed)

    def test_blank_lines_and_long_lines_fit_in_little_memory(self):
        self.assertRoster(run(S.BLANK_LINES_IN_LITTLE_MEMORY),
                          S.EXAMPLE_BYTES + roster_file([S.EMPTY]))
        # What follows a number on its line is passed over, not kept, however long;
        # a token of 4 MiB zeros is read 32 bytes at a time.
        self.assertRoster(run(S.LONG_TOKENS_IN_LITTLE_MEMORY),
                          roster_file([Student(b"A", b"B", b"C", 1, 2, (0,) * 5),
                                       Student(b"D", b"E", b"F", 3, 4, (1, 2, 3, 4, 5))]))

    def test_symbolic_links(self):
        for scenario, code, message in zip(S.SYMLINKS_ELSEWHERE, (0, 1, 1),
                                           (None, b"File not found.", b"File access denied.")):
            result = run(scenario)
            self.assertEqual(result.code, code, scenario.name)
            if code == 0:
                self.assertEqual((result.out, result.err), (S.EXAMPLE_OUTPUT, b""))
            else:
                self.assertEqual(RUNNER.parse_report(result.err)[2], message)
                self.assertEqual(result.out, b"")

    def test_empty_file_and_file_of_blank_lines_are_one_record(self):
        for scenario in S.EMPTY_AND_BLANK_FILES:
            self.assertRoster(run(scenario), roster_file([S.EMPTY]))
        blanks = Student(*split_name(b"   "), 0, 0, (0,) * 5)
        self.assertRoster(run(S.FILE_OF_BLANKS), roster_file([blanks]))


class StreamFaults(unittest.TestCase):
    def test_pipe_closed_while_the_roster_is_written(self):
        # Much more than a pipe holds, so the program is still writing when the
        # reader goes away, as with `roster | head -c 4096`.
        result = run(S.PIPE_CLOSED_EARLY)
        expected = expected_output(S.PIPE_CLOSED_EARLY.input_txt)
        self.assertEqual(result.code, 1, "a signal ended the program" if result.code < 0 else
                         result.err)
        self.assertEqual(RUNNER.parse_report(result.err)[::2],
                         ("EInOutError", RUNNER.io_error("pipe without reader")))
        self.assertEqual(result.out, expected[:len(result.out)])

    def test_connection_reset_on_standard_output_is_not_read_as_a_code_of_the_programs(self):
        # Standard output on a socket, as under a service manager or nc. Linux's
        # number for a reset connection is 104, the program's "no standard input".
        # On Linux the first write finds the reset, and a write after it a broken
        # pipe. One student whose block ends the first 128 bytes: the failed write
        # is the last, and the report is the reset's. With more to write, the trap's
        # write-out of the rest fails too, and that failure is the one reported.
        self.assertEqual(len(expected_output(S.EXACT_BLOCK)), 128)
        for scenario, message in zip(S.CONNECTION_RESET, (RUNNER.io_error("connection reset"),
                                                          RUNNER.io_error("pipe without reader"))):
            result = run(scenario)
            self.assertEqual(result.code, 1, result.err)
            self.assertEqual(RUNNER.parse_report(result.err)[::2], ("EInOutError", message))

    def test_standard_error_closed_ends_silently_with_one(self):
        for scenario in S.STDERR_CLOSED:
            result = run(scenario)
            self.assertEqual((result.code, result.out, result.err), (1, b"", b""), scenario.name)

    def test_unreadable_standard_input_is_reported_after_the_roster(self):
        # A directory opens for reading on Linux, but reading it fails with EISDIR.
        result = run(S.STDIN_A_DIRECTORY)
        self.assertEqual(result.code, 1, result.err)
        self.assertEqual(RUNNER.parse_report(result.err)[::2], ("EInOutError", b"I/O error 21."))
        self.assertEqual(result.out, S.EXAMPLE_OUTPUT)


if __name__ == "__main__":
    unittest.main()
