// roster-check's reading of a roster: the file's bytes read exactly as roster reads
// them, by the plain reader, with a finding for each thing that would stop roster
// or that roster reads on past but a person probably did not mean. A file in UTF-8
// or UTF-16 is judged as roster will read it once it is converted (judged_text.h).
#pragma once

#include <cstdint>
#include <string>

#include "check/diagnostics/finding.h"
#include "check/diagnostics/message.h"
#include "check/findings/check_options.h"
#include "reference/text_input.h"

namespace check::findings {

// A file to check, which is read twice: once to tell what it is, once to judge it.
struct CheckSource {
  reference::ByteSource Bytes;  // from the first byte on
  // Back to the first byte, for the second reading: 0, or the error number that
  // keeps the file from being read again.
  int (*Restart)(void* context) = nullptr;
  void* RestartContext = nullptr;
  // Of the read that ended the first reading, if one failed (0 while none); it stops
  // roster too. The second reading gets the same bytes and then the same failure.
  const int* Error = nullptr;
  // What is said when Restart fails with this error number, which is roster-check's
  // own failure and not roster's: in the system's words, where the source has a system
  // behind it. Without it, the error's words are roster's.
  diagnostics::Message (*Refusal)(int error) = nullptr;
};

// A file held in memory as a CheckSource.
CheckSource SourceOfString(reference::StringSource& bytes);

// What roster does with a file: reads it through, or stops, and where.
struct RosterVerdict {
  bool Stops = false;  // roster would stop on the file
  // The number in roster's count line; when roster stops, 0, but for a failed close
  // of the file, after which it is the number of students read.
  std::uint64_t Students = 0;
  // Where roster stops: the student, from 1 (0 before any), the bytes of the text read
  // taken when the test that fired came, the line of what it stops at, which number
  // that is (a reference::NumberIndex, or -1 for a failed read), and the message of
  // roster's failure report.
  std::uint64_t FailedStudent = 0;
  std::uint64_t FailedAt = 0;
  std::uint64_t FailedLine = 0;
  int FailedNumber = -1;
  std::string StopMessage{};
  bool StopsAtClose = false;  // roster reads every student, then the close of the file fails
};

// How roster misreads a file as a whole, even where it reads it through.
enum class Misreading : std::uint8_t {
  None,
  Letters,   // UTF-8: roster shows each letter beyond ASCII as others
  Text,      // UTF-16: roster reads each character as two bytes
  NoRoster,  // a spreadsheet's table, or a file that is no text
};

// The verdict on the text judged: the file itself, or, when roster would show it
// garbled (Misread Letters or Text), the text that converting it gives, with AsIs
// what roster does with the file as it is.
struct CheckResult : RosterVerdict {
  std::uint64_t Errors = 0;
  std::uint64_t Warnings = 0;
  // roster-check itself could not read the file through, and tells nothing of what
  // roster will do with it; Stops holds too, for the exit status.
  bool Unjudged = false;
  Misreading Misread = Misreading::None;
  RosterVerdict AsIs{};
};

// roster reads the file through as it is meant: the check found no error.
bool RosterReadsIt(const CheckResult& result);

// Reads a roster from source and reports what it finds, in the order of the file.
CheckResult CheckRoster(const CheckSource& source, const CheckOptions& options,
                        const diagnostics::FindingSink& report);

// The message of roster's failure report for an I/O code: the table's, or "I/O error N".
std::string RosterMessage(int code);

// The last line: what roster will do with the file (as it is, and once converted
// when it would show it garbled), and how many findings there are.
diagnostics::Message Summary(const std::string& file, const CheckResult& result);

}  // namespace check::findings
