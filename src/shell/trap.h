// The outermost failure trap: one report on standard error, then exit code 1.
#pragma once

#include <cstddef>

#include "support/failure.h"

inline constexpr std::size_t ReportCapacity = 1024;

// The report's two lines, each ended by CR LF, zero-terminated in report.
// Composed without the heap; no outside text is ever used as a format.
void ComposeReport(const Exception& failure, char (&report)[ReportCapacity]);

// Writes out standard output, then the report of failure, and ends the run.
[[noreturn]] void TrapFailure(const Exception& failure);

// Writes out standard output and ends the process with exitCode.
[[noreturn]] void EndRun(int exitCode);
