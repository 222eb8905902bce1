// roster-check's reading of a roster: the file's bytes read exactly as roster reads
// them, by the plain reader, with a finding for each thing that would stop roster
// or that roster reads on past but a person probably did not mean.
#pragma once

#include <cstdint>
#include <string>

#include "check/finding.h"
#include "reference/text_input.h"

struct CheckResult {
  bool Stops = false;          // roster would stop on the file
  std::uint64_t Students = 0;  // the number in roster's count line; 0 when it stops
  std::uint64_t Errors = 0;
  std::uint64_t Warnings = 0;
  // Where a malformed number stops roster: the student, from 1, and the bytes taken
  // from the file when the test that fired came.
  std::uint64_t FailedStudent = 0;
  std::uint64_t FailedAt = 0;
};

// Reads a roster from source and reports what it finds. readError, when not null,
// is where the source keeps the error of a failed read (0 while none), which stops
// roster as well. fileName goes into the advice that the findings give.
CheckResult CheckRoster(reference::ByteSource source, const int* readError,
                        const std::string& fileName, const FindingSink& report);

// The message of roster's failure report for an I/O code: the table's, or "I/O error N".
std::string RosterMessage(int code);
