// Where a student's fields stand in a table: a column for each of the ten fields of
// input.txt, in their order (surname, first name, patronymic, course, group, five
// grades), or for the full name in one cell in place of the three names. Without a
// header, the two layouts of one student a row: the ten fields in ten columns, or
// the full name, course, group and grades in eight; either behind a column of
// running numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/table/headings.h"

namespace check::table {

inline constexpr std::size_t NamesLayoutWidth = 10;
inline constexpr std::size_t FullNameLayoutWidth = 8;
inline constexpr std::size_t GradeColumns = 5;
inline constexpr std::size_t Slots = 10;  // the fields of input.txt
inline constexpr std::size_t NoColumn = SIZE_MAX;

// What a slot holds; the three names come first, in the order of their slots.
enum class ColumnKind { Surname, FirstName, Patronymic, FullName, Course, Group, Grade };

struct Layout {
  bool FullName = false;  // the names in one cell, in slot 0; slots 1 and 2 unused
  // The table's column of each slot, from 0; NoColumn for an unused one.
  std::array<std::size_t, Slots> Columns{};
  std::uint64_t HeaderRow = 0;  // the header's row, 0 for a table without one
  // The cells that a row without a header needs: the layout's width and the column of
  // numbers in front of it, if any.
  std::size_t Width = NamesLayoutWidth;
};

// The layout without a header: ten columns or eight, behind a column of numbers when
// numbered.
Layout LayoutWithoutHeader(bool fullName, bool numbered);

ColumnKind KindOf(const Layout& layout, std::size_t slot);

// The slot's heading: "Surname", "Full name", "Grade 1".
diagnostics::Message HeadingOf(const Layout& layout, std::size_t slot);

// The slots in the order of their columns in the table, the unused ones left out.
std::array<std::size_t, Slots> SlotsByColumn(const Layout& layout, std::size_t& count);

}  // namespace check::table
