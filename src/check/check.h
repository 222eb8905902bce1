// roster-check's reading of a roster: the file's bytes read exactly as roster reads
// them, by the plain reader, with a finding for each thing that would stop roster
// or that roster reads on past but a person probably did not mean. A file in UTF-8
// or UTF-16 is judged as roster will read it once it is converted (judged_text.h).
#pragma once

#include <cstdint>
#include <string>

#include "check/command_line.h"
#include "check/finding.h"
#include "reference/text_input.h"

// A file to check, which is read twice: once to tell what it is, once to judge it.
struct CheckSource {
  reference::ByteSource Bytes;  // from the first byte on
  // Back to the first byte, for the second reading: 0, or the error number that
  // keeps the file from being read again.
  int (*Restart)(void* context) = nullptr;
  void* RestartContext = nullptr;
  const int* Error = nullptr;  // of a failed read (0 while none), which stops roster too
};

// A file held in memory as a CheckSource.
CheckSource SourceOfString(reference::StringSource& bytes);

struct CheckOptions {
  std::string FileName = "input.txt";  // as the person named it, for the commands given
  CommandStyle Command{};
  bool ShowAll = false;  // every finding, however often its kind repeats
};

struct CheckResult {
  bool Stops = false;          // roster would stop on the file
  std::uint64_t Students = 0;  // the number in roster's count line; 0 when it stops
  std::uint64_t Errors = 0;
  std::uint64_t Warnings = 0;
  // Where roster stops: the student, from 1 (0 before any), the bytes of the judged
  // text taken when the test that fired came, the line of what it stops at, which
  // number that is (a reference::NumberIndex, or -1 for a failed read), and the
  // message of roster's failure report.
  std::uint64_t FailedStudent = 0;
  std::uint64_t FailedAt = 0;
  std::uint64_t FailedLine = 0;
  int FailedNumber = -1;
  std::string StopMessage{};
};

// Reads a roster from source and reports what it finds, in the order of the file.
CheckResult CheckRoster(const CheckSource& source, const CheckOptions& options,
                        const FindingSink& report);

// The message of roster's failure report for an I/O code: the table's, or "I/O error N".
std::string RosterMessage(int code);

// The last line: what roster will do with the file, and how many findings there are.
std::string SummaryLine(const std::string& file, const CheckResult& result);
