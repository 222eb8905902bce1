// The printer: the count line and one labelled block of seven lines per student,
// every line ended by CR LF; labels are Windows-1251 bytes.

#include <string>

#include "reference/reference.h"

namespace reference {

namespace {

const std::string LineEnd = "\r\n";
// "Прочитано записей: ", "Фамилия:  ", "Имя:      ", "Отчество: ", "Курс:   ",
// "Группа: " and "Оценки за экзамен: ".
const std::string CountLabel =
    "\xCF\xF0\xEE\xF7\xE8\xF2\xE0\xED\xEE \xE7\xE0\xEF\xE8\xF1\xE5\xE9: ";
const std::string SurnameLabel = "\xD4\xE0\xEC\xE8\xEB\xE8\xFF:  ";
const std::string FirstNameLabel = "\xC8\xEC\xFF:      ";
const std::string PatronymicLabel = "\xCE\xF2\xF7\xE5\xF1\xF2\xE2\xEE: ";
const std::string CourseLabel = "\xCA\xF3\xF0\xF1:   ";
const std::string GroupLabel = "\xC3\xF0\xF3\xEF\xEF\xE0: ";
const std::string GradesLabel = "\xCE\xF6\xE5\xED\xEA\xE8 \xE7\xE0 \xFD\xEA\xE7\xE0\xEC\xE5\xED: ";

// Digits only: no sign, no leading zeros, no grouping.
std::string Decimal(unsigned value) { return std::to_string(value); }

// Each grade followed by one space, the fifth one too.
std::string GradesText(const Student& student) {
  std::string text;
  for (std::uint8_t grade : student.Grades) text += Decimal(grade) + " ";
  return text;
}

}  // namespace

std::string CountLine(std::uint32_t count) {
  return CountLabel + Decimal(count) + LineEnd + LineEnd;
}

std::string Block(const Student& student) {
  return SurnameLabel + student.Surname + LineEnd + FirstNameLabel + student.FirstName + LineEnd +
         PatronymicLabel + student.Patronymic + LineEnd + CourseLabel + Decimal(student.Course) +
         LineEnd + GroupLabel + Decimal(student.Group) + LineEnd + GradesLabel +
         GradesText(student) + LineEnd + LineEnd;
}

// A failure while reading ends the run before anything is printed.
Run RunRoster(const std::string& file) {
  Run run = LoadRoster(file);
  if (run.BadNumber) return run;
  run.Output = CountLine(run.Count);
  for (const Student& student : run.Students) run.Output += Block(student);
  return run;
}

std::string Describe(const Student& s) {
  std::string text = s.Surname + "|" + s.FirstName + "|" + s.Patronymic + "|" + Decimal(s.Course) +
                     "|" + Decimal(s.Group) + "|";
  for (std::size_t i = 0; i < s.Grades.size(); ++i) text += (i ? " " : "") + Decimal(s.Grades[i]);
  return text;
}

}  // namespace reference
