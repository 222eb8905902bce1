// Failures from the test that finds a code to the three-line report and the exit code.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "roster/output.h"
#include "roster/text.h"
#include "roster_probe.h"
#include "shell/trap.h"
#include "support/heap.h"

namespace {

// Follows a failure from a recorded code to the process's exit: TestIoCode raises a recorded code
// as an EInOutError, ComposeReport turns a failure into text, and TrapFailure writes that text to
// error output and exits. RaiseCode covers the first step for several tests, with probe::Run
// catching what is raised and handing back its class, code, message and location. The I/O code,
// the heap's request count and the scripted system outlive a test, so those that use them start
// with fake::Reset.
probe::Raised RaiseCode(int code) {
  return probe::Run([&] {
    RecordIoCode(code);
    TestIoCode();
  });
}

// A code without an entry in the table falls back to "I/O error" and its signed decimal number, so
// 32 gives "I/O error 32"; the two int limits check the sign and the full width.
TEST(Failure, MessagesComeFromTheTableInItsOrder) {
  const std::pair<int, const char*> cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {32, "I/O error 32"},
      {104, "I/O error 104"},
      {105, "I/O error 105"},
      {1, "I/O error 1"},
      {-7, "I/O error -7"},
      {2147483647, "I/O error 2147483647"},
      {INT32_MIN, "I/O error -2147483648"},
  };
  for (const auto& [code, message] : cases) {
    fake::Reset();
    probe::Raised raised = RaiseCode(code);
    EXPECT_EQ(raised.ClassName, "EInOutError");
    EXPECT_EQ(raised.Code, code);
    EXPECT_EQ(raised.Message, message);
    EXPECT_EQ(IoCode, 0) << "building the failure takes the code";
  }
}

// An empty class name is how probe::Run says that nothing was raised.
TEST(Failure, TestWithoutACodeRaisesNothing) {
  fake::Reset();
  EXPECT_EQ(probe::Run([] { TestIoCode(); }).ClassName, "");
}

// A location belongs to the place that calls TestIoCode, not to the code: all three raise code 5,
// and the two lambdas have the same text, yet each must differ from the one before it.
TEST(Failure, EachTestHasItsOwnLocationAndKeepsIt) {
  fake::Reset();
  const void* locations[3];
  for (int round = 0; round < 2; ++round) {
    const void* seen[3];
    seen[0] = RaiseCode(5).Location;
    seen[1] = probe::Run([] {
                RecordIoCode(5);
                TestIoCode();
              }).Location;
    seen[2] = probe::Run([] {
                RecordIoCode(5);
                TestIoCode();
              }).Location;
    // The first round has nothing to compare with; locations is filled only by the copy at its
    // end.
    if (round == 1) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(seen[i], locations[i]);
    }
    std::copy(seen, seen + 3, locations);
  }
  EXPECT_NE(locations[0], locations[1]);
  EXPECT_NE(locations[1], locations[2]);
}

TEST(Failure, NoMemoryForTheFailureRaisesOutOfMemoryInstead) {
  for (std::uint64_t request : {1u, 2u}) {  // the object, then its message
    fake::Reset();
    // Armed after the reset, so that counting starts with RaiseCode's own requests. Requests go on
    // failing until 0 disarms them, so EOutOfMemory has to be raised without a heap block.
    FailHeapRequest(request);
    probe::Raised raised = RaiseCode(2);
    FailHeapRequest(0);
    EXPECT_EQ(raised.ClassName, "EOutOfMemory");
    EXPECT_EQ(raised.Message, "Out of memory");
  }
}

TEST(Failure, OutOfMemoryHasOneLocationPerHeapRoutine) {
  fake::Reset();
  auto failNew = [] {
    FailHeapRequest(1);
    probe::Raised r = probe::Run([] { NewBlock(16); });
    FailHeapRequest(0);
    return r;
  };
  auto failLengthen = [] {
    Text text;
    // This byte goes in before the failure is armed, so the request that fails belongs to the
    // 500-byte append.
    AppendText(text, "x", 1);
    FailHeapRequest(1);
    probe::Raised r = probe::Run([&] { AppendText(text, std::string(500, 'y').data(), 500); });
    FailHeapRequest(0);
    return r;
  };
  probe::Raised newBlock = failNew();
  probe::Raised lengthen = failLengthen();
  EXPECT_EQ(newBlock.ClassName, "EOutOfMemory");
  EXPECT_EQ(lengthen.ClassName, "EOutOfMemory");
  EXPECT_EQ(failNew().Location, newBlock.Location);
  EXPECT_NE(newBlock.Location, lengthen.Location);
}

TEST(Report, IsTwoLinesWithClassModuleOffsetAndMessage) {
  EInOutError failure("File not found", 2);
  // Set by hand because this failure is never raised; the small value shows the padding to eight
  // hexadecimal digits.
  failure.Location = reinterpret_cast<const void*>(std::uintptr_t{0x1A2B});
  char report[ReportCapacity];
  ComposeReport(failure, report);
  EXPECT_STREQ(report,
               "Exception EInOutError in module unit.exe at 00001A2B.\r\nFile not found.\r\n");

  // The report adds a full stop only to a message that has text and doesn't already end with one.
  EInOutError stop("Ends with a stop.", 1);
  EInOutError empty("", 1);
  ComposeReport(stop, report);
  EXPECT_NE(std::string(report).find("\r\nEnds with a stop.\r\n"), std::string::npos);
  ComposeReport(empty, report);
  EXPECT_NE(std::string(report).find(".\r\n\r\n"), std::string::npos);
  EXPECT_EQ(std::string(report).find(".\r\n.\r\n"), std::string::npos);
}

TEST(Report, NeverOverrunsItsBuffer) {
  std::string huge(5000, 'm');
  EInOutError failure(huge.c_str(), 1);
  char report[ReportCapacity];
  ComposeReport(failure, report);
  // The message is cut to fit, with the last byte kept for the terminating zero.
  EXPECT_EQ(std::strlen(report), ReportCapacity - 1);
}

// The scripted system throws fake::Exit where the process would end; -1 means that the trap
// returned without exiting.
int TrapExitCode(const Exception& failure) {
  try {
    TrapFailure(failure);
  } catch (const fake::Exit& exit) {
    return exit.Code;
  }
  return -1;
}

TEST(Trap, WritesOutStandardOutputThenTheReportAndExitsOne) {
  fake::Reset();
  AppendBytes(StandardOutput(), "partial", 7);
  probe::Raised raised = RaiseCode(106);
  EInOutError failure("Invalid numeric input", 106);
  failure.Location = raised.Location;
  EXPECT_EQ(TrapExitCode(failure), 1);
  EXPECT_EQ(fake::Output(), "partial");
  const std::string& err = fake::Sys().ErrorOutput;
  // The comparison stops inside the module name, and the next one starts after the first line end,
  // because the offset between them depends on the build.
  EXPECT_EQ(err.substr(0, 34), "Exception EInOutError in module un");
  EXPECT_EQ(err.substr(err.find("\r\n") + 2), "Invalid numeric input.\r\n\r\n");
}

TEST(Trap, FailedWriteOutIsReportedInsteadOfTheFirstFailure) {
  fake::Reset();
  AppendBytes(StandardOutput(), "lost", 4);
  // Four bytes stay in the buffer, so the first write is the trap's own write-out. Its failure
  // replaces the EOutOfMemory before anything is reported.
  fake::Sys().FailWriteAt = 1;
  fake::Sys().WriteError = 28;
  EOutOfMemory first;
  EXPECT_EQ(TrapExitCode(first), 1);
  const std::string& err = fake::Sys().ErrorOutput;
  EXPECT_EQ(err.find("EOutOfMemory"), std::string::npos);
  EXPECT_NE(err.find("Exception EInOutError"), std::string::npos);
  EXPECT_EQ(err.substr(err.find("\r\n") + 2), "I/O error 28.\r\n\r\n");
}

}  // namespace
