// Deciding the layout. The first rows that are not empty are read once: the first of
// them that reads as a header gives each column its field by its heading; a grade
// column may be headed anyhow when five columns of numbers follow the group. Without
// a header, the width that most rows have decides between the two layouts, and a
// first column of numbers that rise from row to row is a column of running numbers.

#include "check/table/table_layout.h"

#include <algorithm>
#include <map>
#include <string>

#include "check/table/messages.h"
#include "check/workbook/cell_name.h"

namespace check::table {

using diagnostics::Message;
using diagnostics::Say;

namespace {

// The rows looked at, and what their cells hold.
struct Sample {
  std::vector<TableRow> Rows;     // not empty, in order
  std::size_t Header = SIZE_MAX;  // the index of the header row among them
};

Sample Look(const TableSource& table) {
  Sample sample;
  table.Rows([&](const TableRow& row) {
    if (CellsInUse(row) == 0 && !row.Unclosed) return true;
    sample.Rows.push_back(row);
    if (sample.Header == SIZE_MAX && sample.Rows.size() <= HeaderRowsLookedAt &&
        ReadsAsHeader(row, table.Encoding))
      sample.Header = sample.Rows.size() - 1;
    std::size_t after =
        sample.Header == SIZE_MAX ? sample.Rows.size() : sample.Rows.size() - 1 - sample.Header;
    return after < RowsLookedAt + HeaderRowsLookedAt;
  });
  return sample;
}

// The rows of students looked at: those behind the header.
std::vector<const TableRow*> StudentRows(const Sample& sample) {
  std::vector<const TableRow*> rows;
  std::size_t first = sample.Header == SIZE_MAX ? 0 : sample.Header + 1;
  for (std::size_t i = first; i < sample.Rows.size() && rows.size() < RowsLookedAt; ++i)
    rows.push_back(&sample.Rows[i]);
  return rows;
}

// A column's cells: how many hold something, and how many of those a whole number.
struct ColumnCount {
  std::size_t Filled = 0, Numbers = 0;
};

std::vector<ColumnCount> CountColumns(const std::vector<const TableRow*>& rows,
                                      TableEncoding encoding) {
  std::vector<ColumnCount> counts;
  for (const TableRow* row : rows) {
    if (counts.size() < row->Cells.size()) counts.resize(row->Cells.size());
    for (std::size_t c = 0; c < row->Cells.size(); ++c) {
      if (IsBlankCell(row->Cells[c])) continue;
      ++counts[c].Filled;
      counts[c].Numbers += IsWholeNumber(row->Cells[c], encoding);
    }
  }
  return counts;
}

bool NumberColumn(const std::vector<ColumnCount>& counts, std::size_t column) {
  return column < counts.size() && counts[column].Filled > 0 &&
         2 * counts[column].Numbers >= counts[column].Filled;
}

// "A "№"": a column by its letters and its heading.
Message ColumnShown(std::size_t column, const TableRow* header, TableEncoding encoding) {
  std::string letters = workbook::ColumnLetters(column);
  if (header != nullptr && column < header->Cells.size() && !IsBlankCell(header->Cells[column]))
    return Say(msg::ColumnItem, letters, QuoteCell(header->Cells[column].Text, encoding));
  return Say(msg::ColumnLetter, letters);
}

// The items one after another, behind commas; items is not empty.
Message Joined(std::vector<Message> items) {
  Message joined = std::move(items.front());
  for (std::size_t i = 1; i < items.size(); ++i)
    joined = Say(msg::ListGoesOn, std::move(joined), std::move(items[i]));
  return joined;
}

// The note of the columns that the layout leaves unused: those of the header that
// hold a heading, and those that hold text in a row looked at.
void NoteSkippedColumns(TableLayout& layout, const TableRow* header,
                        const std::vector<ColumnCount>& counts, TableEncoding encoding) {
  std::size_t width = std::max(counts.size(), header != nullptr ? header->Cells.size() : 0);
  std::vector<Message> skipped;
  for (std::size_t column = 0; column < width; ++column) {
    bool used = std::find(layout.Columns.Columns.begin(), layout.Columns.Columns.end(), column) !=
                layout.Columns.Columns.end();
    bool headed = header != nullptr && column < header->Cells.size() &&
                  !IsBlankCell(header->Cells[column]) && !header->Cells[column].Covered;
    bool filled = column < counts.size() && counts[column].Filled > 0;
    if (!used && (headed || filled)) skipped.push_back(ColumnShown(column, header, encoding));
  }
  if (skipped.empty()) return;
  std::size_t count = skipped.size();
  layout.Said.push_back(
      diagnostics::FileNote(Say(msg::ColumnsSkipped, count, Joined(std::move(skipped)))));
}

void NoteRowsAbove(TableLayout& layout, const Sample& sample, TableEncoding encoding) {
  std::vector<Message> rows;
  for (std::size_t i = 0; i < sample.Header; ++i) {
    std::string text;
    for (const TableCell& cell : sample.Rows[i].Cells)
      if (!IsBlankCell(cell) && !cell.Covered) text += (text.empty() ? "" : " ") + cell.Text;
    rows.push_back(Say(msg::RowItem, sample.Rows[i].Number, QuoteCell(text, encoding)));
  }
  if (rows.empty()) return;
  std::size_t count = rows.size();
  layout.Said.push_back(diagnostics::FileNote(Say(msg::RowsAbove, count, Joined(std::move(rows)))));
}

// The columns of the fields that a header names, each the first column so headed;
// "Name" is the first name beside a surname, the full name otherwise, and a heading
// of one digit from 1 to 5 that grade.
struct Headed {
  std::size_t Of[8];                     // by Field; NoColumn where none
  std::size_t Grades[GradeColumns + 1];  // by the grade's number, 1 to 5
  std::vector<std::size_t> Unnumbered;   // grade columns without a number, in order
};

Headed ReadHeader(const TableRow& header, TableEncoding encoding) {
  Headed headed;
  std::fill(std::begin(headed.Of), std::end(headed.Of), NoColumn);
  std::fill(std::begin(headed.Grades), std::end(headed.Grades), NoColumn);
  std::vector<HeadingMatch> matches;
  bool surname = false;
  for (const TableCell& cell : header.Cells) {
    matches.push_back(MatchHeading(cell.Text, encoding));
    const std::vector<Field>& holds = matches.back().Holds;
    surname = surname || std::find(holds.begin(), holds.end(), Field::Surname) != holds.end();
  }
  for (std::size_t column = 0; column < matches.size(); ++column) {
    HeadingMatch& match = matches[column];
    const std::string& text = header.Cells[column].Text;
    if (match.Holds.empty() && text.size() == 1 && text[0] >= '1' && text[0] <= '5')
      match = {.Holds = {Field::Grade}, .Grade = text[0] - '0'};
    if (match.Holds.empty()) continue;
    Field field = match.Holds.front();
    if (match.Holds.size() > 1 && surname && match.Holds[1] == Field::FirstName)
      field = Field::FirstName;
    if (field == Field::Grade) {
      if (match.Grade == 0) {
        headed.Unnumbered.push_back(column);
      } else if (headed.Grades[match.Grade] == NoColumn) {
        headed.Grades[match.Grade] = column;
      }
      continue;
    }
    std::size_t& at = headed.Of[static_cast<std::size_t>(field)];
    if (at == NoColumn) at = column;
  }
  return headed;
}

std::size_t Of(const Headed& headed, Field field) {
  return headed.Of[static_cast<std::size_t>(field)];
}

// The grades' columns: as the header numbers them, then its grade columns without a
// number in their order; without any, the first five columns of numbers behind the
// group that no other field takes.
void PlaceGrades(Layout& layout, const Headed& headed, const std::vector<ColumnCount>& counts,
                 std::size_t width) {
  std::size_t next = 0;
  bool any = !headed.Unnumbered.empty();
  for (std::size_t grade = 1; grade <= GradeColumns; ++grade) {
    any = any || headed.Grades[grade] != NoColumn;
    layout.Columns[Slots - GradeColumns + grade - 1] = headed.Grades[grade];
  }
  for (std::size_t slot = Slots - GradeColumns; slot < Slots; ++slot)
    if (layout.Columns[slot] == NoColumn && next < headed.Unnumbered.size())
      layout.Columns[slot] = headed.Unnumbered[next++];
  std::size_t group = layout.Columns[4];
  if (any || group == NoColumn) return;
  std::size_t slot = Slots - GradeColumns;
  for (std::size_t column = group + 1; column < width && slot < Slots; ++column) {
    bool taken =
        std::find(layout.Columns.begin(), layout.Columns.end(), column) != layout.Columns.end();
    if (!taken && column != Of(headed, Field::Number) && NumberColumn(counts, column))
      layout.Columns[slot++] = column;
  }
}

// The one error of a header that lacks columns: which it lacks, and which it has.
diagnostics::Finding HeaderLacks(const Layout& layout, const TableRow& header,
                                 TableEncoding encoding) {
  std::vector<Message> found, missing;
  for (std::size_t slot = 0; slot < Slots; ++slot)
    if (layout.Columns[slot] == NoColumn && !(layout.FullName && (slot == 1 || slot == 2)))
      missing.push_back(HeadingOf(layout, slot));
  std::size_t count = 0;
  std::array<std::size_t, Slots> slots = SlotsByColumn(layout, count);
  for (std::size_t i = 0; i < count; ++i)
    found.push_back(ColumnShown(layout.Columns[slots[i]], &header, encoding));
  // A header has a name's column at least (ReadsAsHeader), and lacks one here.
  return diagnostics::FileError(
      Say(msg::HeaderLacks, header.Number, Joined(std::move(missing)), Joined(std::move(found))));
}

TableLayout WithHeader(const Sample& sample, const TableSource& table) {
  const TableRow& header = sample.Rows[sample.Header];
  Headed headed = ReadHeader(header, table.Encoding);
  TableLayout decided;
  Layout& layout = decided.Columns;
  layout.HeaderRow = header.Number;
  std::size_t names[] = {Of(headed, Field::Surname), Of(headed, Field::FirstName),
                         Of(headed, Field::Patronymic)};
  bool three = names[0] != NoColumn && names[1] != NoColumn && names[2] != NoColumn;
  layout.FullName = !three && Of(headed, Field::FullName) != NoColumn;
  layout.Columns.fill(NoColumn);
  if (layout.FullName)
    layout.Columns[0] = Of(headed, Field::FullName);
  else
    std::copy(std::begin(names), std::end(names), layout.Columns.begin());
  layout.Columns[3] = Of(headed, Field::Course);
  layout.Columns[4] = Of(headed, Field::Group);
  std::vector<const TableRow*> rows = StudentRows(sample);
  std::vector<ColumnCount> counts = CountColumns(rows, table.Encoding);
  PlaceGrades(layout, headed, counts, std::max(counts.size(), header.Cells.size()));
  layout.Width = 0;
  for (std::size_t column : layout.Columns)
    if (column != NoColumn) layout.Width = std::max(layout.Width, column + 1);
  for (std::size_t slot = 0; slot < Slots; ++slot)
    if (layout.Columns[slot] == NoColumn && !(layout.FullName && (slot == 1 || slot == 2)))
      decided.Matched = false;
  if (!decided.Matched) {
    decided.Said.push_back(HeaderLacks(layout, header, table.Encoding));
    return decided;
  }
  decided.Students = true;
  NoteRowsAbove(decided, sample, table.Encoding);
  NoteSkippedColumns(decided, &header, counts, table.Encoding);
  return decided;
}

// Whether the first column holds numbers that rise from row to row, as a column "№" does.
bool RunningNumbers(const std::vector<const TableRow*>& rows, TableEncoding encoding) {
  std::size_t numbered = 0;
  std::int32_t last = -1;
  for (const TableRow* row : rows) {
    if (row->Cells.empty() || !IsWholeNumber(row->Cells[0], encoding)) continue;
    std::int32_t value = 0;
    std::string text = CellInCp1251(row->Cells[0].Text, encoding).Bytes;
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    reference::ParseInteger(text, value);
    if (value <= last) return false;
    last = value;
    ++numbered;
  }
  return !rows.empty() && 10 * numbered >= 9 * rows.size();
}

TableLayout WithoutHeader(const Sample& sample, const TableSource& table) {
  std::vector<const TableRow*> rows = StudentRows(sample);
  std::map<std::size_t, std::size_t> widths;
  for (const TableRow* row : rows) ++widths[CellsInUse(*row)];
  std::size_t width = NamesLayoutWidth, most = 0;
  for (auto [cells, count] : widths)
    if (count > most || (count == most && cells == NamesLayoutWidth)) {
      width = cells;
      most = count;
    }
  bool numbered = (width == NamesLayoutWidth + 1 || width == FullNameLayoutWidth + 1) &&
                  RunningNumbers(rows, table.Encoding);
  TableLayout decided;
  decided.Columns =
      LayoutWithoutHeader(width - (numbered ? 1 : 0) == FullNameLayoutWidth, numbered);
  decided.Students = widths.count(decided.Columns.Width) > 0;
  if (numbered) NoteSkippedColumns(decided, nullptr, {ColumnCount{.Filled = 1}}, table.Encoding);
  return decided;
}

}  // namespace

bool ReadsAsHeader(const TableRow& row, TableEncoding encoding) {
  std::size_t filled = 0, known = 0;
  bool name = false, course = false, group = false;
  for (const TableCell& cell : row.Cells) {
    if (IsBlankCell(cell)) continue;
    ++filled;
    HeadingMatch match = MatchHeading(cell.Text, encoding);
    if (match.Holds.empty()) continue;
    ++known;
    for (Field field : match.Holds) {
      name = name || field == Field::FullName || field == Field::Surname;
      course = course || field == Field::Course;
      group = group || field == Field::Group;
    }
  }
  return name && ((course && group) || 2 * known > filled);
}

TableLayout DecideLayout(const TableSource& table) {
  Sample sample = Look(table);
  return sample.Header != SIZE_MAX ? WithHeader(sample, table) : WithoutHeader(sample, table);
}

}  // namespace check::table
