// Linux's error numbers as they reach the program, and a connection reset on
// standard output from the failed write to the report.

#include "platform/error_number.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_system.h"
#include "roster/output.h"
#include "shell/trap.h"
#include "support/failure.h"
#include "support/io_code.h"

namespace {

// Linux's number for a connection reset by the peer.
constexpr int LinuxConnectionReset = 104;

TEST(ErrorNumber, LinuxNumbersInTheProgramsNumbering) {
  const std::pair<int, int> cases[] = {
      // The errors that have texts, broken pipes and device faults.
      {2, 2},     // no such file
      {20, 3},    // a directory part is not a directory
      {36, 3},    // name too long
      {24, 4},    // the process's open files
      {23, 4},    // the system's open files
      {13, 5},    // permission denied
      {1, 5},     // operation not permitted
      {32, 109},  // broken pipe
      {5, 31},    // input/output error
      {17, 80},   // the name is taken
      // The network errors whose numbers the program names: Windows Sockets numbers.
      {100, 10050},  // network down
      {101, 10051},  // network unreachable
      {102, 10052},  // network dropped the connection on reset
      {103, 10053},  // connection aborted
      {104, 10054},  // connection reset by the peer
      {105, 10055},  // no buffer space
      {106, 10056},  // already connected
      // Everything else unchanged, the neighbours of that range included.
      {21, 21},    // is a directory
      {27, 27},    // file too large
      {28, 28},    // no space left on the device
      {99, 99},    // address not available
      {107, 107},  // not connected
      {110, 110},  // timed out
  };
  for (const auto& [system, program] : cases)
    EXPECT_EQ(platform::ErrorNumber(system), program) << system;
}

// The way back, for the system's words: of two errors that share a number, the
// commoner; a write that made no progress, which has no errno, as a device's fault.
TEST(ErrorNumber, EveryNumberOfTheProgramsStandsForAnErrnoOnTheWayBack) {
  const std::pair<int, int> cases[] = {
      {2, 2},   {3, 20}, {4, 24},      {5, 13},  {109, 32}, {31, 5},
      {80, 17}, {29, 5}, {10054, 104}, {21, 21}, {28, 28},  {27, 27},
  };
  for (const auto& [program, system] : cases)
    EXPECT_EQ(platform::SystemErrorNumber(program), system) << program;
}

TEST(ErrorNumber, ConnectionResetOnStandardOutputIsReportedByItsOwnNumber) {
  fake::Reset();
  fake::Sys().FailWriteAt = 1;
  fake::Sys().WriteError = platform::ErrorNumber(LinuxConnectionReset);
  OutputStream& out = StandardOutput();
  int exitCode = -1;
  try {
    AppendBytes(out, "block", 5);
    WriteOut(out);
    TestIoCode();
  } catch (Exception* failure) {
    try {
      TrapFailure(*failure);
    } catch (const fake::Exit& exit) {
      exitCode = exit.Code;
    }
  }
  EXPECT_EQ(exitCode, 1);
  const std::string& err = fake::Sys().ErrorOutput;
  ASSERT_NE(err.find("\r\n"), std::string::npos) << err;
  EXPECT_EQ(err.substr(err.find("\r\n") + 2), "I/O error 10054.\r\n\r\n");
}

}  // namespace
