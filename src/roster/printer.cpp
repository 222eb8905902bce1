// Printing the roster list. The labels are Windows-1251 bytes; names and numbers
// are written exactly as stored, with CR LF after every line.

#include "roster/printer.h"

#include <cstring>

#include "roster/output.h"
#include "shell/failure.h"
#include "shell/number_text.h"

namespace {

// "Фамилия:  ", "Имя:      ", "Отчество: " (10 bytes each), "Курс:   ", "Группа: "
// (8 bytes each) and "Оценки за экзамен: " (19 bytes), in Windows-1251.
constexpr char SurnameLabel[] = "\xD4\xE0\xEC\xE8\xEB\xE8\xFF:  ";
constexpr char FirstNameLabel[] = "\xC8\xEC\xFF:      ";
constexpr char PatronymicLabel[] = "\xCE\xF2\xF7\xE5\xF1\xF2\xE2\xEE: ";
constexpr char CourseLabel[] = "\xCA\xF3\xF0\xF1:   ";
constexpr char GroupLabel[] = "\xC3\xF0\xF3\xEF\xEF\xE0: ";
constexpr char GradesLabel[] = "\xCE\xF6\xE5\xED\xEA\xE8 \xE7\xE0 \xFD\xEA\xE7\xE0\xEC\xE5\xED: ";

constexpr std::size_t LabelLength = 10;  // of the three name lines

// A name line is composed in a fixed buffer: label, name, CR LF, at most 42 bytes.
template <std::size_t Capacity>
void AppendNameLine(OutputStream& out, const char (&label)[LabelLength + 1],
                    const CountedString<Capacity>& name) {
  char line[LabelLength + Capacity + 2];
  std::memcpy(line, label, LabelLength);
  std::memcpy(line + LabelLength, name.Bytes, name.Length);  // the bytes past it are undefined
  std::memcpy(line + LabelLength + name.Length, "\r\n", 2);
  AppendBytes(out, line, LabelLength + name.Length + 2);
}

void AppendNumberLine(OutputStream& out, const char* label, std::size_t labelLength,
                      unsigned value) {
  AppendBytes(out, label, labelLength);
  AppendNumber(out, value);
  AppendBytes(out, "\r\n", 2);
}

}  // namespace

// The digits are gathered in a fixed buffer first, so that the text takes its
// block in one request.
void GradesText(const TStudent& student, Text& grades) {
  char digits[sizeof student.Grades * 4];
  std::size_t length = 0;
  for (std::uint8_t grade : student.Grades) {
    length += FormatDecimal(grade, digits + length);
    digits[length++] = ' ';
  }
  AppendText(grades, digits, length);
}

void PrintStudent(const TStudent& student) {
  OutputStream& out = StandardOutput();
  AppendNameLine(out, SurnameLabel, student.Surname);
  AppendNameLine(out, FirstNameLabel, student.FirstName);
  AppendNameLine(out, PatronymicLabel, student.Patronymic);
  AppendNumberLine(out, CourseLabel, sizeof CourseLabel - 1, student.Course);
  AppendNumberLine(out, GroupLabel, sizeof GroupLabel - 1, student.Group);
  Text grades;
  GradesText(student, grades);
  Text line;
  ReserveText(line, sizeof GradesLabel - 1 + grades.Length + 2);
  AppendText(line, GradesLabel, sizeof GradesLabel - 1);
  AppendText(line, grades.Bytes, grades.Length);
  AppendText(line, "\r\n", 2);
  AppendBytes(out, line.Bytes, line.Length);
  EndLine(out);
  TestIoCode();
}

void PrintRoster(const TStudent& first) {
  for (const TStudent* student = &first; student != nullptr; student = student->Next)
    PrintStudent(*student);
}
