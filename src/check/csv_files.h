// roster-check --from-csv and --to-csv: a table read from its file and made into
// input.txt, and input.txt made into a table, each written into its target whole or
// not at all, as --to-cp1251 writes.
#pragma once

#include <cstdint>
#include <string>

#include "check/finding.h"

struct TableCommandResult {
  bool Written = false;  // target now holds the new text
  std::uint64_t Students = 0;
  std::uint64_t Errors = 0;
};

// The table in the CSV file source into target, a roster file. With any problem in
// the table, target is left as it was. showAll: every problem, however often its
// kind repeats.
TableCommandResult ImportCsvFile(const std::string& source, const std::string& target, bool showAll,
                                 const FindingSink& report);

// The roster file source into target, a CSV file; a roster that roster-check finds
// an error in is refused, and target left as it was.
TableCommandResult ExportCsvFile(const std::string& source, const std::string& target, bool showAll,
                                 const FindingSink& report);
