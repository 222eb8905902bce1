// roster-check --to-cp1251: a UTF-8 text, with or without a byte-order mark, into
// Windows-1251, the line ends kept. The target is replaced whole or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "check/finding.h"

struct ConvertResult {
  bool Written = false;  // target now holds the converted text
  std::uint64_t Errors = 0;
};

// Converts source into target, which may be the same file. The findings are about
// source, but for one that says why target could not be written. A character that
// Windows-1251 lacks, or a byte that is no UTF-8, leaves target as it was.
ConvertResult ConvertToCp1251(const std::string& source, const std::string& target,
                              const FindingSink& report);
