// The rules by which roster-check reads on past a malformed number, a table each:
// which rule each malformed number takes, and where each student then begins. Every
// row is read whole and a byte at a time, so that a look along a line crosses the
// edges of what the source gives.

#include "check/reading/mended_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "piece_source.h"
#include "reference/text_input.h"

namespace {

using check::reading::Mend;
using check::reading::MendedReading;
using check::reading::MendRule;

const char* RuleName(MendRule rule) {
  switch (rule) {
    case MendRule::MissingGrades: return "MissingGrades";
    case MendRule::MissingLine: return "MissingLine";
    case MendRule::EmptyLine: return "EmptyLine";
    case MendRule::LineTooLong: return "LineTooLong";
    case MendRule::SeparatedGrades: return "SeparatedGrades";
    case MendRule::TakenAsNumber: return "TakenAsNumber";
  }
  return "?";
}

std::string NumberName(int number) {
  if (number == reference::CourseNumber) return "course";
  if (number == reference::GroupNumber) return "group";
  return "grade " + std::to_string(number - reference::FirstGrade + 1);
}

std::string Where(const reference::Position& at) {
  return std::to_string(at.Line) + ":" + std::to_string(at.Column);
}

// Each student as the reading leaves it: where its name line begins, then each mend
// as the malformed number, where its token stands and the rule it took (for
// EmptyLine, with where the blank line read as the name line began); with tokens,
// also the tokens of the numbers read.
std::vector<std::string> Students(const std::string& file, std::size_t most, bool tokens) {
  PieceSource pieces{{&file}, most};
  reference::Input in{.Source = SourceOf(pieces)};
  MendedReading reading{.In = &in};
  std::vector<std::string> students;
  bool atEnd = false;
  while (!atEnd && students.size() < 20) {
    atEnd = check::reading::ReadMended(reading);
    std::string student = Where(reading.Read.Name.Start);
    for (const Mend& mend : reading.Mends) {
      student +=
          " " + NumberName(mend.Number) + "@" + Where(mend.Token.Start) + " " + RuleName(mend.Rule);
      if (mend.Rule == MendRule::EmptyLine) student += " from " + Where(mend.EmptyName.Start);
    }
    if (tokens) {
      student += " |";
      for (int i = 0; i < reading.Read.NumbersRead; ++i)
        student += " " + reading.Read.Numbers[i].Token;
    }
    students.push_back(student);
  }
  return students;
}

struct Row {
  const char* Name;
  std::string File;
  std::vector<std::string> Students;
};

void ExpectRows(const std::vector<Row>& rows, bool tokens = false) {
  for (const Row& row : rows) {
    EXPECT_EQ(Students(row.File, reference::PieceSize, tokens), row.Students) << row.Name;
    EXPECT_EQ(Students(row.File, 1, tokens), row.Students) << row.Name << ", a byte at a time";
  }
}

const std::string Ivanov = "Ivanov Ivan Ivanovich\r\n2\r\n21\r\n5 4 5 3 4\r\n";
const std::string Petrov = "Petrov Petr Petrovich\r\n1\r\n11\r\n3 3 3 3 3\r\n";
// Ivanov with grades missing at the end of the grades line: one, and four.
const std::string WithoutGrade5 = "Ivanov Ivan Ivanovich\r\n2\r\n21\r\n5 4 5 3\r\n";
const std::string WithoutGrades2To5 = "Ivanov Ivan Ivanovich\r\n2\r\n21\r\n5\r\n";
const std::string WithoutGradesLine = "Ivanov Ivan Ivanovich\r\n2\r\n21\r\n";

// The line "Petrov " and then letters up to a rest behind "Petrov" of rest bytes,
// its line end included.
std::string PetrovWithRest(std::size_t rest) {
  return "Petrov " + std::string(rest - 3, 'x') + "\r\n";
}

std::string LfOnly(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

TEST(MendedReading, AWordWhereAGradeBelongsOnALineBelowEndsTheStudentAtItsLine) {
  ExpectRows({
      {"one grade missing", WithoutGrade5 + Petrov, {"1:1 grade 5@5:1 MissingGrades", "5:1"}},
      {"four grades missing", WithoutGrades2To5 + Petrov, {"1:1 grade 2@5:1 MissingGrades", "5:1"}},
      {"line feeds alone",
       LfOnly(WithoutGrade5 + Petrov),
       {"1:1 grade 5@5:1 MissingGrades", "5:1"}},
      {"the next name line of one word, which reads as no name line",
       WithoutGrade5 + "Petrov\r\n1\r\n11\r\n3 3 3 3 3\r\n",
       {"1:1 grade 5@5:1 MissingGrades", "5:1"}},
      {"the next name line of one word after four grades missing",
       WithoutGrades2To5 + "Petrov\r\n1\r\n11\r\n3 3 3 3 3\r\n",
       {"1:1 grade 2@5:1 MissingGrades", "5:1"}},
      {"the word not at the start of its line",
       WithoutGrade5 + " " + Petrov,
       {"1:1 grade 5@5:2 TakenAsNumber", "6:1"}},
      {"a word of one letter",
       WithoutGrade5 + "P Petr Petrovich\r\n1\r\n11\r\n3 3 3 3 3\r\n",
       {"1:1 grade 5@5:1 TakenAsNumber", "6:1"}},
  });
}

// Once the grades are added, roster reads the blank line behind them as the next
// student's name line, and the word as its course: said at once, not on the next run.
TEST(MendedReading, AnEmptyLineRightAfterAStudentWithMissingGradesIsTakenAwayInTheSameRun) {
  ExpectRows({
      {"one empty line",
       WithoutGrade5 + "\r\n" + Petrov,
       {"1:1 grade 5@6:1 MissingGrades", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"an empty line and one of spaces",
       WithoutGrades2To5 + "\r\n   \r\n" + Petrov,
       {"1:1 grade 2@7:1 MissingGrades", "7:1 course@7:1 EmptyLine from 5:1"}},
      {"spaces behind the grades, and line feeds alone",
       "Ivanov Ivan Ivanovich\n2\n21\n5 4 5 3  \n\n" + LfOnly(Petrov),
       {"1:1 grade 5@6:1 MissingGrades", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"a carriage return alone on the empty line, which roster drops",
       WithoutGrade5 + "\r\r\n" + Petrov,
       {"1:1 grade 5@6:1 MissingGrades", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"a tab on the line, which roster takes for a name",
       WithoutGrade5 + "\t\r\n" + Petrov,
       {"1:1 grade 5@6:1 MissingGrades", "6:1"}},
      {"the student after it too",
       WithoutGrade5 + "\r\n" + Petrov + "\r\n" + Ivanov,
       {"1:1 grade 5@6:1 MissingGrades", "6:1 course@6:1 EmptyLine from 5:1",
        "11:1 course@11:1 EmptyLine from 10:1"}},
  });
}

TEST(MendedReading, ANameLineWhereTheGroupOrGrade1BelongsEndsTheStudentThatLacksALine) {
  ExpectRows({
      {"no grades line", WithoutGradesLine + Petrov, {"1:1 grade 1@4:1 MissingLine", "4:1"}},
      {"no group and grades lines",
       "Ivanov Ivan Ivanovich\r\n2\r\n" + Petrov,
       {"1:1 group@3:1 MissingLine", "3:1"}},
      {"an empty line before the name line",
       WithoutGradesLine + "\r\n" + Petrov,
       {"1:1 grade 1@5:1 MissingLine", "5:1"}},
      {"a name line of one word, which reads as no name line",
       WithoutGradesLine + "Petrov\r\n1\r\n11\r\n3 3 3 3 3\r\n",
       {"1:1 grade 1@4:1 TakenAsNumber"}},
      {"a grade written as a word",
       WithoutGradesLine + "five 4 5 3 4\r\n",
       {"1:1 grade 1@4:1 TakenAsNumber"}},
  });
}

TEST(MendedReading, AWordWhereTheCourseBelongsAfterABlankNameLineTakesTheEmptyLinesAway) {
  ExpectRows({
      {"one empty line", Ivanov + "\r\n" + Petrov, {"1:1", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"two empty lines",
       Ivanov + "\r\n\r\n" + Petrov,
       {"1:1", "7:1 course@7:1 EmptyLine from 5:1"}},
      {"a line of spaces",
       Ivanov + "   \r\n" + Petrov,
       {"1:1", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"an empty line first in the file", "\r\n" + Ivanov, {"2:1 course@2:1 EmptyLine from 1:1"}},
      {"after a name line that is not blank, the word is taken for the course",
       "Ivanov Ivan Ivanovich\r\n" + Petrov,
       {"1:1 course@2:1 TakenAsNumber"}},
  });
}

// The rest of a line that a skip passes over is kept only so far: a line whose rest
// behind the word, its line end included, is longer than 4,096 bytes is not taken for
// a name line, whether the rest is passed over (the course, the group) or ahead (a
// grade).
TEST(MendedReading, NoLineLongerThanTheCapIsTakenForANameLine) {
  ExpectRows({
      {"course, 4,096",
       Ivanov + "\r\n" + PetrovWithRest(4096),
       {"1:1", "6:1 course@6:1 EmptyLine from 5:1"}},
      {"course, 4,097",
       Ivanov + "\r\n" + PetrovWithRest(4097),
       {"1:1", "5:1 course@6:1 LineTooLong"}},
      {"group, 4,096",
       "Ivanov Ivan Ivanovich\r\n2\r\n" + PetrovWithRest(4096),
       {"1:1 group@3:1 MissingLine", "3:1"}},
      {"group, 4,097",
       "Ivanov Ivan Ivanovich\r\n2\r\n" + PetrovWithRest(4097),
       {"1:1 group@3:1 LineTooLong"}},
      {"grade 1, 4,096",
       WithoutGradesLine + PetrovWithRest(4096),
       {"1:1 grade 1@4:1 MissingLine", "4:1"}},
      {"grade 1, 4,097",
       WithoutGradesLine + PetrovWithRest(4097),
       {"1:1 grade 1@4:1 LineTooLong grade 2@4:8 TakenAsNumber grade 3@4:40 TakenAsNumber "
        "grade 4@4:72 TakenAsNumber grade 5@4:104 TakenAsNumber"}},
      {"grade 5, 4,096",
       WithoutGrade5 + PetrovWithRest(4096),
       {"1:1 grade 5@5:1 MissingGrades", "5:1"}},
      {"grade 5, 4,097", WithoutGrade5 + PetrovWithRest(4097), {"1:1 grade 5@5:1 LineTooLong"}},
      {"grade 5, 4,096 without a line end, at the end of the file",
       WithoutGrade5 + "Petrov " + std::string(4095, 'x'),
       {"1:1 grade 5@5:1 MissingGrades", "5:1"}},
      {"grade 5, 4,097 without a line end, at the end of the file",
       WithoutGrade5 + "Petrov " + std::string(4096, 'x'),
       {"1:1 grade 5@5:1 LineTooLong"}},
  });
}

TEST(MendedReading, GradesWithSeparatorsAreTheGradesTheyAre) {
  ExpectRows(
      {
          {"commas",
           WithoutGradesLine + "5,4,5,3,4\r\n",
           {"1:1 grade 1@4:1 SeparatedGrades | 2 21 5,4,5,3,4 4 5 3 4"}},
          {"semicolons and a space",
           WithoutGradesLine + "5;4;5 3;4\r\n",
           {"1:1 grade 1@4:1 SeparatedGrades grade 4@4:7 SeparatedGrades | 2 21 5;4;5 4 5 3;4 4"}},
          {"a no-break space",
           WithoutGradesLine + "5\xA0" + "4 5 3 4\r\n",
           {"1:1 grade 1@4:1 SeparatedGrades | 2 21 5\xA0"
            "4 4 5 3 4"}},
          {"more pieces than grades",
           WithoutGradesLine + "5 4 5,3,4,2\r\n",
           {"1:1 grade 3@4:5 SeparatedGrades | 2 21 5 4 5,3,4,2 3 4"}},
          {"a piece that is no number",
           WithoutGradesLine + "5,x 4 5 3 4\r\n",
           {"1:1 grade 1@4:1 TakenAsNumber | 2 21 5,x 4 5 3 4"}},
          {"at the course, the token is taken for the course",
           "A B C\r\n2,1\r\n21\r\n5 4 5 3 4\r\n",
           {"1:1 course@2:1 TakenAsNumber | 2,1 21 5 4 5 3 4"}},
      },
      true);
}

TEST(MendedReading, AnythingElseIsTakenForTheNumber) {
  ExpectRows(
      {
          {"a letter at the course",
           "A B C\r\nx\r\n21\r\n5 4 5 3 4\r\n",
           {"1:1 course@2:1 TakenAsNumber | x 21 5 4 5 3 4"}},
          {"a letter after the group's digit",
           "A B C\r\n2\r\n1a\r\n5 4 5 3 4\r\n",
           {"1:1 group@3:1 TakenAsNumber | 2 1a 5 4 5 3 4"}},
          {"a letter among the grades",
           "A B C\r\n2\r\n21\r\n5 4 o 3 4\r\n",
           {"1:1 grade 3@4:5 TakenAsNumber | 2 21 5 4 o 3 4"}},
          {"two at once",
           "A B C\r\n2\r\n21\r\n5 4 o 3 $\r\n",
           {"1:1 grade 3@4:5 TakenAsNumber grade 5@4:9 TakenAsNumber | 2 21 5 4 o 3 $"}},
      },
      true);
}

}  // namespace
