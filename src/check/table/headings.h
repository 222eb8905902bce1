// The headings of a group's list: what a column holds, as the words people head it
// with say, in Russian and English (the one table of them, which the user guides'
// table is checked against), and the headings that roster-check itself gives each
// field of a student.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/diagnostics/message.h"
#include "check/table/table_text.h"

namespace check::table {

// What a column holds.
enum class Field : std::uint8_t {
  Number,  // the students' running numbers (№), which roster does not use
  FullName,
  Surname,
  FirstName,
  Patronymic,
  Course,
  Group,
  Grade,
};

// A word that heads a column, and what the column then holds.
struct HeadingWord {
  Field Holds;
  const char* Word;
};

// Every word, in its order: a word that heads two kinds of column ("Name", the full
// name, or the first name beside a surname) stands twice, the likelier first.
extern const std::vector<HeadingWord> HeadingWords;

// What a heading may say a column holds: each field whose word it is, with case,
// spaces, punctuation and ё/е set aside. A grade's word may be followed by the
// grade's number, 1 to 5 (Grade is 0 without one, as "Оценка" alone).
struct HeadingMatch {
  std::vector<Field> Holds;
  int Grade = 0;
};
HeadingMatch MatchHeading(std::string_view text, TableEncoding encoding);

// The heading that roster-check gives a field: "Surname", "Full name", "Course",
// "Group", "Grade 3" (grade from 1), "No." (the running numbers, "№" in Russian).
diagnostics::Message FieldHeading(Field field, int grade = 0);

}  // namespace check::table
