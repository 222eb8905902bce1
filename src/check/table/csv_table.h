// A CSV file as a table: its format told from its bytes, then its rows read from its
// text each time they are asked for, a block at a time.
#pragma once

#include <string_view>

#include "check/diagnostics/finding.h"
#include "check/table/csv_format.h"
#include "check/table/table_source.h"

namespace check::table {

// The table of a CSV file's bytes, which it reads while it lives; false, with the
// problem reported, for text that roster-check does not read.
bool CsvTable(std::string_view bytes, TableSource& table, TableFormat& format,
              const diagnostics::FindingSink& report);

}  // namespace check::table
