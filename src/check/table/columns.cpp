// The slots of a student, their kinds and headings, and the layouts without a header.

#include "check/table/columns.h"

#include <algorithm>

namespace check::table {

Layout LayoutWithoutHeader(bool fullName, bool numbered) {
  Layout layout;
  layout.FullName = fullName;
  std::size_t column = numbered ? 1 : 0;
  // The column moves on only for a slot in use: with a full name and no numbers, slot 0 gets
  // column 0 and slots 3 to 9 get columns 1 to 7.
  for (std::size_t slot = 0; slot < Slots; ++slot)
    layout.Columns[slot] = fullName && (slot == 1 || slot == 2) ? NoColumn : column++;
  // One past the last column given out, so a column of numbers is counted in.
  layout.Width = column;
  return layout;
}

ColumnKind KindOf(const Layout& layout, std::size_t slot) {
  // The cast relies on the first three values of ColumnKind standing in the order of slots 0 to 2.
  if (slot < 3)
    return layout.FullName ? ColumnKind::FullName : static_cast<ColumnKind>(static_cast<int>(slot));
  if (slot == 3) return ColumnKind::Course;
  if (slot == 4) return ColumnKind::Group;
  return ColumnKind::Grade;
}

diagnostics::Message HeadingOf(const Layout& layout, std::size_t slot) {
  switch (KindOf(layout, slot)) {
    case ColumnKind::Surname: return FieldHeading(Field::Surname);
    case ColumnKind::FirstName: return FieldHeading(Field::FirstName);
    case ColumnKind::Patronymic: return FieldHeading(Field::Patronymic);
    case ColumnKind::FullName: return FieldHeading(Field::FullName);
    case ColumnKind::Course: return FieldHeading(Field::Course);
    case ColumnKind::Group: return FieldHeading(Field::Group);
    case ColumnKind::Grade: break;
  }
  // Grades count from 1: slot 5 gives 5 - (10 - 5) + 1 = 1, slot 9 gives 5.
  return FieldHeading(Field::Grade, static_cast<int>(slot - (Slots - GradeColumns) + 1));
}

// Only the first count entries hold a result; the rest stay 0, which is also a real slot, so a
// caller must stop at count.
std::array<std::size_t, Slots> SlotsByColumn(const Layout& layout, std::size_t& count) {
  std::array<std::size_t, Slots> slots{};
  count = 0;
  for (std::size_t slot = 0; slot < Slots; ++slot)
    if (layout.Columns[slot] != NoColumn) slots[count++] = slot;
  std::sort(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count),
            [&](std::size_t a, std::size_t b) { return layout.Columns[a] < layout.Columns[b]; });
  return slots;
}

}  // namespace check::table
