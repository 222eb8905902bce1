"""End-to-end tests: the built program in a directory of its own, with real files,
pipes and devices on its standard streams, compared byte for byte. The scenarios
are those of scenarios.py; each test says what its scenarios must give."""

import unittest

import roster_run
import scenarios as S
from roster_run import expected_output, output_blocks, roster_file

RUNNER = None


def setUpModule():
    global RUNNER
    RUNNER = roster_run.from_environment()


def run(scenario):
    return S.run_or_skip(scenario, RUNNER)


class ReportAssertions(unittest.TestCase):
    def assertReport(self, result, cls, message):
        """Exit code 1 and exactly the three report lines on standard error."""
        self.assertEqual(result.code, 1, result.err)
        report = RUNNER.parse_report(result.err)
        self.assertIsNotNone(report, result.err)
        self.assertEqual(report[0], cls)
        self.assertEqual(report[2], message)
        return report[1]


class NormalRun(unittest.TestCase):
    def test_example_roster_to_a_file(self):
        result = run(S.EXAMPLE_TO_A_FILE)
        self.assertEqual((result.code, result.err), (0, b""))
        self.assertEqual(result.out, S.EXAMPLE_OUTPUT)

    def test_one_student(self):
        result = run(S.ONE_STUDENT)
        self.assertEqual(result.code, 0)
        self.assertTrue(result.out.startswith("Прочитано записей: 1\r\n\r\n".encode("cp1251")))
        self.assertEqual(result.out, S.ONE_OUTPUT)

    def test_same_bytes_through_a_pipe_and_to_a_device(self):
        self.assertEqual(run(S.TO_A_PIPE).out, S.EXAMPLE_OUTPUT)
        self.assertEqual(run(S.TO_THE_NULL_DEVICE).code, 0)

    def test_command_line_is_ignored(self):
        result = run(S.COMMAND_LINE)
        self.assertEqual((result.code, result.out), (0, S.ONE_OUTPUT))

    def test_pipe_receives_full_blocks_before_the_wait_and_the_rest_after(self):
        # The last partial block waits for Enter; the program waits too.
        result = run(S.ENTER_AT_THE_WAIT)
        self.assertEqual(result.before, S.EXAMPLE_OUTPUT[:S.FULL_BLOCKS])
        self.assertTrue(result.waiting)
        self.assertEqual((result.code, result.out), (0, S.EXAMPLE_OUTPUT))


class StandardInput(unittest.TestCase):
    def test_a_typed_line_ends_the_wait_while_standard_input_stays_open(self):
        # Enter, only the first of several lines, Ctrl-Z with Enter or after text.
        for scenario in S.TYPED_WITH_INPUT_OPEN:
            result = run(scenario)
            self.assertTrue(result.waiting, scenario.name)
            self.assertEqual((result.code, result.out), (0, S.ONE_OUTPUT), scenario.name)

    def test_end_of_input_ends_the_wait(self):
        for scenario in S.END_OF_INPUT:
            result = run(scenario)
            self.assertEqual((result.code, result.err), (0, b""), scenario.name)
            self.assertEqual(result.out, S.ONE_OUTPUT)


class InputFiles(unittest.TestCase):
    def test_empty_file_is_one_empty_record(self):
        result = run(S.EMPTY_FILE)
        self.assertEqual(result.code, 0)
        self.assertEqual(result.out, expected_output(roster_file([S.EMPTY])))

    def test_line_feeds_alone_give_the_same_roster(self):
        self.assertEqual(run(S.LINE_FEEDS_ALONE).out, S.EXAMPLE_OUTPUT)

    def test_ctrl_z_ends_the_roster(self):
        self.assertEqual(run(S.CTRL_Z_ENDS_THE_ROSTER).out, S.ONE_OUTPUT)

    def test_names_are_cut_to_their_fields(self):
        result = run(S.NAMES_CUT)
        self.assertEqual(result.code, 0)
        self.assertEqual(result.out, expected_output(roster_file([S.LONG_STUDENT])))
        self.assertIn(b"44\r\n", result.out)

    def test_symbolic_link_is_followed(self):
        self.assertEqual(run(S.SYMLINK_FOLLOWED).out, S.ONE_OUTPUT)


class Failures(ReportAssertions):
    def test_missing_input_file(self):
        result = run(S.MISSING_INPUT)
        self.assertReport(result, "EInOutError", b"File not found.")
        self.assertEqual(result.out, b"")

    def test_input_file_that_is_a_directory(self):
        result = run(S.INPUT_IS_A_DIRECTORY)
        self.assertReport(result, "EInOutError", b"File access denied.")
        self.assertEqual(result.out, b"")

    def test_input_file_without_read_permission(self):
        self.assertReport(run(S.INPUT_WITHOUT_PERMISSION), "EInOutError", b"File access denied.")

    def test_malformed_numbers_print_nothing(self):
        for scenario in S.MALFORMED:
            result = run(scenario)
            self.assertReport(result, "EInOutError", b"Invalid numeric input.")
            self.assertEqual(result.out, b"")

    def test_same_failure_same_report_and_different_tests_different_locations(self):
        missing = [run(S.MISSING_INPUT).err for _ in range(2)]
        self.assertEqual(missing[0], missing[1])
        runs = (S.MISSING_INPUT, S.MALFORMED_COURSE, S.BAD_THIRD_GRADE)
        locations = {RUNNER.parse_report(run(s).err)[1] for s in runs}
        self.assertEqual(len(locations), 3)

    def test_a_test_has_one_location_whichever_student_it_fires_for(self):
        for group in (S.BAD_COURSE_AFTER, S.BAD_GRADE_AFTER):
            locations = {RUNNER.parse_report(run(s).err)[1] for s in group}
            self.assertEqual(len(locations), 1, group[0].name)

    def test_standard_output_closed(self):
        self.assertReport(run(S.STDOUT_CLOSED), "EInOutError", b"I/O error 105.")

    def test_standard_input_closed_after_the_whole_roster(self):
        result = run(S.STDIN_CLOSED)
        self.assertReport(result, "EInOutError", RUNNER.io_error("no standard input"))
        self.assertEqual(result.out, S.EXAMPLE_OUTPUT)

    def test_full_device(self):
        self.assertReport(run(S.FULL_DEVICE), "EInOutError", RUNNER.io_error("device full"))

    def test_pipe_without_reader_is_an_error_not_a_signal(self):
        self.assertReport(run(S.PIPE_WITHOUT_READER), "EInOutError",
                          RUNNER.io_error("pipe without reader"))

    def test_failed_final_write_out_is_reported(self):
        result = run(S.FINAL_WRITE_OUT_FAILS)
        self.assertReport(result, "EInOutError", RUNNER.io_error("file too large"))
        self.assertEqual(result.out, S.EXAMPLE_OUTPUT[:S.FULL_BLOCKS])

    def test_file_size_limit_in_the_middle(self):
        result = run(S.FILE_SIZE_LIMIT_1000)
        self.assertReport(result, "EInOutError", RUNNER.io_error("file too large"))
        self.assertEqual(result.out, S.EXAMPLE_OUTPUT[:1000])  # short writes are carried on


class OutOfMemory(ReportAssertions):
    def test_endless_full_name_line_and_very_many_records(self):
        name = run(S.ENDLESS_NAME_LINE)
        lengthen = self.assertReport(name, "EOutOfMemory", b"Out of memory.")
        self.assertEqual(name.out, b"")

        records = run(S.MILLION_RECORDS)
        new_block = self.assertReport(records, "EOutOfMemory", b"Out of memory.")
        self.assertEqual(records.out, b"")
        self.assertNotEqual(lengthen, new_block)
        self.assertEqual(run(S.MILLION_RECORDS).err, records.err)


class Limits(unittest.TestCase):
    def test_more_than_sixty_five_thousand_students_are_counted_in_full(self):
        for count, scenario in ((65_536, S.STUDENTS_65536), (65_537, S.STUDENTS_65537)):
            result = run(scenario)
            self.assertEqual(result.code, 0)
            head = "Прочитано записей: {}\r\n\r\n".format(count).encode("cp1251")
            self.assertTrue(result.out.startswith(head), result.out[:40])
            [one] = output_blocks(expected_output(S.many(1)))[1]
            self.assertEqual(len(result.out), len(head) + count * len(one))
            self.assertTrue(result.out.endswith(one))


if __name__ == "__main__":
    unittest.main()
