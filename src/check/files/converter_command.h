// roster-check --to-cp1251 SOURCE TARGET: the converter's command. SOURCE is read
// block by block through the converter's core (converter_core.h), and what it makes replaces
// TARGET whole or not at all (replace_file.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "check/diagnostics/finding.h"

namespace check::files {

struct ConvertResult {
  bool Written = false;      // TARGET now holds the converted text
  bool Undone = false;       // of UTF-8 that was read as Windows-1251 and saved again
  std::uint64_t Errors = 0;  // of either file
};

// A finding about one of the two files, named as the user named it.
using FileFindingSink =
    std::function<void(const std::string& file, const diagnostics::Finding& finding)>;

// Converts source into target, which may be the same file. The findings are about
// source: what cannot be converted, or why it cannot be read; and about target:
// why it may not or cannot be replaced. Any error leaves target as it was.
ConvertResult ConvertToCp1251(const std::string& source, const std::string& target,
                              const FileFindingSink& report);

}  // namespace check::files
