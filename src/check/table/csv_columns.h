// The two layouts of a roster kept in a spreadsheet, one student a row: surname,
// first name, patronymic, course, group and five grades (10 columns), or the full
// name in one cell, then course, group and five grades (8 columns). Their headings,
// in the user's language for a table that roster-check writes, and in any language
// that it knows, with the words people use besides, for a header row that it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "check/diagnostics/message.h"
#include "check/table/csv_reader.h"
#include "check/table/csv_text.h"

namespace check::table {

enum class Layout { Names, FullName };

inline constexpr std::size_t NamesLayoutWidth = 10;
inline constexpr std::size_t FullNameLayoutWidth = 8;
inline constexpr std::size_t GradeColumns = 5;

// What a column holds; the three names come first, in the order of their columns.
enum class ColumnKind { Surname, FirstName, Patronymic, FullName, Course, Group, Grade };

std::size_t WidthOf(Layout layout);
ColumnKind KindOf(Layout layout, std::size_t column);

// The column's heading: "Surname", "Grade 1".
diagnostics::Message HeadingOf(Layout layout, std::size_t column);

// "D7": the column's letters (A to Z, then AA, AB, ...) and the row's number.
std::string CellName(std::size_t column, std::uint64_t row);

// Whether the row is a header, by its first cell's heading, and the layout it names.
bool IsHeader(const CsvRow& row, TableEncoding encoding, Layout& layout);

// Whether a cell holds nothing but spaces.
bool IsBlankCell(const CsvCell& cell);

// The row's cells without the empty ones at its end, which a spreadsheet writes for
// columns that another row once used.
std::size_t CellsInUse(const CsvRow& row);

}  // namespace check::table
