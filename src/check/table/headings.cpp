// The heading words and their matching. A heading is compared folded: the letters and
// digits of its Windows-1251 text in lower case, "ё" as "е", and the sign "№"; a
// grade's number, its last digit, is taken off before the word is looked up.

#include "check/table/headings.h"

#include <algorithm>

#include "check/table/messages.h"

namespace check::table {

using diagnostics::Say;

// Tells from a column's heading which fields it may hold, and gives each field a heading of its
// own. MatchHeading folds the heading and compares it with the folded form of these words, which
// FoldedWords makes from this list on first use; both sides go through Folded, so they stay
// comparable. Matches are collected in list order, so moving an entry can change which field comes
// first.
const std::vector<HeadingWord> HeadingWords = {
    {Field::Number, "№"},
    {Field::Number, "№ п/п"},
    {Field::Number, "п/п"},
    {Field::Number, "N"},
    {Field::Number, "N п/п"},
    {Field::Number, "No"},
    {Field::Number, "Номер"},
    {Field::FullName, "ФИО"},
    {Field::FullName, "Ф.И.О."},
    {Field::FullName, "Фамилия Имя Отчество"},
    {Field::FullName, "Фамилия, имя, отчество"},
    {Field::FullName, "Фамилия и имя"},
    {Field::FullName, "ФИО студента"},
    {Field::FullName, "ФИО ученика"},
    {Field::FullName, "Студент"},
    {Field::FullName, "Ученик"},
    {Field::FullName, "Учащийся"},
    {Field::FullName, "Полное имя"},
    {Field::FullName, "Full name"},
    {Field::FullName, "Name"},
    {Field::FullName, "Student"},
    {Field::Surname, "Фамилия"},
    {Field::Surname, "Surname"},
    {Field::Surname, "Last name"},
    {Field::Surname, "Family name"},
    {Field::FirstName, "Имя"},
    {Field::FirstName, "First name"},
    {Field::FirstName, "Given name"},
    {Field::FirstName, "Name"},
    {Field::Patronymic, "Отчество"},
    {Field::Patronymic, "Patronymic"},
    {Field::Patronymic, "Middle name"},
    {Field::Course, "Курс"},
    {Field::Course, "Course"},
    {Field::Course, "Year"},
    {Field::Group, "Группа"},
    {Field::Group, "№ группы"},
    {Field::Group, "Номер группы"},
    {Field::Group, "Group"},
    {Field::Grade, "Оценка"},
    {Field::Grade, "Grade"},
    {Field::Grade, "Mark"},
};

namespace {

constexpr unsigned char NumberSign = 0xB9;  // "№" in Windows-1251

// Spaces and punctuation drop out here, so "Ф.И.О." and "ФИО" both become "фио".
std::string Folded(std::string_view text, TableEncoding encoding) {
  std::string folded;
  for (char c : CellInCp1251(text, encoding).Bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
    // Windows-1251 keeps А to Я at 0xC0 to 0xDF, each 0x20 below its small letter.
    if (byte >= 0xC0 && byte <= 0xDF) byte += 0x20;
    // Ё and ё lie outside the alphabet's run, so they must become "е" before the test below, which
    // would drop them.
    if (byte == 0xA8 || byte == 0xB8) byte = 0xE5;
    bool kept = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte >= 0xE0 ||
                byte == NumberSign;
    if (kept) folded += static_cast<char>(byte);
  }
  return folded;
}

struct FoldedWord {
  std::string Folded;
  Field Holds;
};

const std::vector<FoldedWord>& FoldedWords() {
  static const std::vector<FoldedWord> folded = [] {
    std::vector<FoldedWord> made;
    for (const HeadingWord& word : HeadingWords)
      made.push_back({Folded(word.Word, TableEncoding::Utf8), word.Holds});
    return made;
  }();
  return folded;
}

}  // namespace

HeadingMatch MatchHeading(std::string_view text, TableEncoding encoding) {
  constexpr std::size_t LongestHeading = 64;
  HeadingMatch match;
  // The limit counts bytes before folding: 64 bytes are only 32 Cyrillic letters in UTF-8.
  if (text.size() > LongestHeading) return match;
  std::string folded = Folded(text, encoding);
  int grade = 0;
  // "Оценка 3" folds to "оценка3" and gives grade 3 and "оценка". A lone digit is left as it is,
  // and "Оценка 6" keeps its digit and so matches no word.
  if (folded.size() > 1 && folded.back() >= '1' && folded.back() <= '5') {
    grade = folded.back() - '0';
    folded.pop_back();
  }
  for (const FoldedWord& word : FoldedWords()) {
    // Several words of one field can fold alike, as "ФИО" and "Ф.И.О." do; without this check the
    // field would be listed twice.
    bool known = std::find(match.Holds.begin(), match.Holds.end(), word.Holds) != match.Holds.end();
    // A number taken off fits only a grade's word, so "Имя 2" matches nothing.
    if (word.Folded == folded && (grade == 0 || word.Holds == Field::Grade) && !known) {
      match.Holds.push_back(word.Holds);
      match.Grade = grade;
    }
  }
  return match;
}

diagnostics::Message FieldHeading(Field field, int grade) {
  switch (field) {
    case Field::Number: return Say(msg::NumberHeading);
    case Field::FullName: return Say(msg::FullNameHeading);
    case Field::Surname: return Say(msg::SurnameHeading);
    case Field::FirstName: return Say(msg::FirstNameHeading);
    case Field::Patronymic: return Say(msg::PatronymicHeading);
    case Field::Course: return Say(msg::CourseHeading);
    case Field::Group: return Say(msg::GroupHeading);
    // Grade leaves the switch because its text alone takes a number.
    case Field::Grade: break;
  }
  return Say(msg::GradeHeading, grade);
}

}  // namespace check::table
