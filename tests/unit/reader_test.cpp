// The roster file reader: files of every shape and the records they give.
// Each case runs with reads of several sizes, so no result depends on block edges.

#include "roster/reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "reference/reference.h"
#include "roster_probe.h"

namespace {

// A record's names as one line: "surname|first name|patronymic".
std::string Names(const TStudent& s) {
  return std::string(s.Surname.Bytes, s.Surname.Length) + "|" +
         std::string(s.FirstName.Bytes, s.FirstName.Length) + "|" +
         std::string(s.Patronymic.Bytes, s.Patronymic.Length);
}

// A record as one line: "surname|first name|patronymic|course|group|g1 g2 g3 g4 g5".
std::string Describe(const TStudent& s) {
  std::string text =
      Names(s) + "|" + std::to_string(s.Course) + "|" + std::to_string(s.Group) + "|";
  for (int i = 0; i < 5; ++i) text += (i ? " " : "") + std::to_string(s.Grades[i]);
  return text;
}

struct Loaded {
  std::vector<std::string> Records;
  std::uint32_t Count = 0;
  std::uint32_t Linked = 0;  // records in the list, also after a failure
  probe::Raised Raised;
};

Loaded Load(const std::string& content, std::uint32_t readLimit) {
  fake::Reset();
  fake::Sys().Files["input.txt"] = content;
  fake::Sys().ReadLimit = readLimit;
  Loaded loaded;
  TStudent first;
  loaded.Raised = probe::Run([&] { loaded.Count = LoadRoster("input.txt", first); });
  if (loaded.Raised.ClassName.empty())
    for (const TStudent* s = &first; s; s = s->Next) loaded.Records.push_back(Describe(*s));
  loaded.Linked = probe::ReleaseRecords(first);
  return loaded;
}

struct Case {
  const char* Name;
  std::string Content;
  std::vector<std::string> Records;  // empty: the load fails with Code
  int Code = 0;
};

const std::string Zero = "|||0|0|0 0 0 0 0";

const Case Cases[] = {
    {"EmptyFile", "", {Zero}},
    {"OneStudent",
     "Ivanov Ivan Ivanovich\r\n1\r\n2\r\n5 4 3 5 4\r\n",
     {"Ivanov|Ivan|Ivanovich|1|2|5 4 3 5 4"}},
    {"NoLineEndAfterLastGrade", "A B C\r\n1\r\n2\r\n5 4 3 5 4", {"A|B|C|1|2|5 4 3 5 4"}},
    {"LineFeedsAlone",
     "A B C\n1\n2\n5 4 3 5 4\nD E F\n3\n4\n1 2 3 4 5\n",
     {"A|B|C|1|2|5 4 3 5 4", "D|E|F|3|4|1 2 3 4 5"}},
    {"EmptyLinesAfterLastStudentMakeOneMoreRecord",
     "A B C\n1\n2\n1 2 3 4 5\n\n\n\n",
     {"A|B|C|1|2|1 2 3 4 5", Zero}},
    {"BlankLinesBeforeNumbersArePassedOver",
     "A B C\n\n\n1\n\n2\n\n1 2\n\n3 4 5\n",
     {"A|B|C|1|2|1 2 3 4 5"}},
    {"GradesSpreadOverLines", "A B C\n1\n2\n5 4\n3 2 1 9 9\n", {"A|B|C|1|2|5 4 3 2 1"}},
    {"TextAfterCourseAndGroupAndSixthGradeIsSkipped",
     "A B C\n3 courses\n7 8 9\n1 2 3 4 5 6 junk\nD E F\n1\n1\n1 1 1 1 1\n",
     {"A|B|C|3|7|1 2 3 4 5", "D|E|F|1|1|1 1 1 1 1"}},
    {"EndsAfterFullName", "A B C\r\n", {"A|B|C|0|0|0 0 0 0 0"}},
    {"EndsAfterCourse", "A B C\r\n4\r\n", {"A|B|C|4|0|0 0 0 0 0"}},
    {"EndsWithinGrades", "A B C\r\n4\r\n5\r\n3 3", {"A|B|C|4|5|3 3 0 0 0"}},
    {"LowEightBitsAreStored",
     "A B C\n300\n-1\n256 255 $1F x1F 0X1f\n",
     {"A|B|C|44|255|0 255 31 31 31"}},
    {"MostNegativeNumberIsStoredAsZero",
     "A B C\n-2147483648\n+7\n0x1F 0 0 0 0\n",
     {"A|B|C|0|7|31 0 0 0 0"}},
    {"FewerGradesTakeTheNextNameLine",
     "A B C\n1\n1\n1 2 3\n4 5 rest\n1\n1\n1 1 1 1 1\n",
     {"A|B|C|1|1|1 2 3 4 5", "||1|1|1|0 0 0 0 0"}},
    {"ByteTwentySixFirst",
     "\x1A"
     "A B C\n1\n2\n3 3 3 3 3\n",
     {Zero}},
    {"ByteTwentySixAfterGradesLine",
     "A B C\n1\n2\n3 3 3 3 3\n\x1A"
     "D E F\n1\n1\n1 1 1 1 1\n",
     {"A|B|C|1|2|3 3 3 3 3"}},
    {"ByteTwentySixInsideNumberLine",
     "A B C\n1\n2\n3 3\x1A 3 3 3\nD E F\n",
     {"A|B|C|1|2|3 3 0 0 0"}},
    {"ByteTwentySixInsideNameLine",
     "A B\x1A"
     "C\n1\n2\n3 3 3 3 3\n",
     {"A||B|0|0|0 0 0 0 0"}},
    {"LongNamesAreCut",
     std::string(35, 'S') + " " + std::string(25, 'F') + " " + std::string(21, 'P') +
         "\n1\n2\n1 1 1 1 1\n",
     {std::string(30, 'S') + "|" + std::string(20, 'F') + "|" + std::string(20, 'P') +
      "|1|2|1 1 1 1 1"}},
    {"HugeNameLine",
     std::string(5000, 'Q') + " x y\n1\n2\n1 1 1 1 1\n",
     {std::string(30, 'Q') + "|x|y|1|2|1 1 1 1 1"}},
    {"CarriageReturnsAloneAreNoLineEnds",
     "A B C\r1\r2\r1 2 3 4 5\r",
     {"A|B|C121 2 3 4 5|0|0|0 0 0 0 0"}},
    {"ByteOrderMarkBelongsToTheSurname",
     "\xEF\xBB\xBFIvanov I I\r\n1\r\n1\r\n1 1 1 1 1\r\n",
     {"\xEF\xBB\xBFIvanov|I|I|1|1|1 1 1 1 1"}},
    {"TabIsNoSeparator", "A\tB C D\n1\n1\n1 1 1 1 1\n", {"A\tB|C|D|1|1|1 1 1 1 1"}},
    {"Windows1251NamesPassThrough",
     "\xC8\xE2\xE0\xED\xEE\xE2 \xC8\xE2\xE0\xED \xB8\n1\n1\n1 1 1 1 1\n",
     {"\xC8\xE2\xE0\xED\xEE\xE2|\xC8\xE2\xE0\xED|\xB8|1|1|1 1 1 1 1"}},
    // The 32nd byte of each long token is a digit of its own: a cut one byte early
    // or late reads other numbers.
    {"LongTokenIsCutAtThirtyTwoBytes",
     "A B C\n" + std::string(31, '0') + "312\n3\n1 1 1 1 1\n",
     {"A|B|C|3|3|1 1 1 1 1"}},
    {"LongTokenInGradesBeginsTheNextNumber",
     "A B C\n1\n2\n" + std::string(31, '0') + "59 8 7 6\n",
     {"A|B|C|1|2|5 9 8 7 6"}},
    {"CourseWrittenAsWord", "A B C\nfirst\n2\n1 1 1 1 1\n", {}, 106},
    {"GradesSeparatedByCommas", "A B C\n1\n2\n5,4,3,5,4\n", {}, 106},
    {"GroupOutOfRange", "A B C\n1\n2147483648\n1 1 1 1 1\n", {}, 106},
    {"HexWithNineDigits", "A B C\n$100000000\n2\n1 1 1 1 1\n", {}, 106},
    {"EmptyLineBetweenStudentsShiftsTheNextName",
     "A B C\n1\n2\n1 1 1 1 1\n\nD E F\n1\n1\n1 1 1 1 1\n",
     {},
     106},
};

class ReaderTest : public ::testing::TestWithParam<std::uint32_t> {};
INSTANTIATE_TEST_SUITE_P(ReadSizes, ReaderTest, ::testing::Values(1u, 5u, 128u));

TEST_P(ReaderTest, FilesGiveTheirRecords) {
  for (const Case& c : Cases) {
    Loaded loaded = Load(c.Content, GetParam());
    if (c.Code != 0) {
      EXPECT_EQ(loaded.Raised.ClassName, "EInOutError") << c.Name;
      EXPECT_EQ(loaded.Raised.Code, c.Code) << c.Name;
      continue;
    }
    EXPECT_EQ(loaded.Raised.ClassName, "") << c.Name << ": " << loaded.Raised.Message;
    EXPECT_EQ(loaded.Records, c.Records) << c.Name;
    EXPECT_EQ(loaded.Count, c.Records.size()) << c.Name;
  }
}

// Each case's expected records are also what the plain reference reads from its
// file, so that a case and its expectation cannot drift apart.
TEST(Reader, TableCasesAreWhatTheReferenceReads) {
  for (const Case& c : Cases) {
    reference::Run run = reference::LoadRoster(c.Content);
    EXPECT_EQ(run.BadNumber, c.Code == IoCodeBadNumber) << c.Name;
    std::vector<std::string> records;
    for (const reference::Student& s : run.Students) records.push_back(reference::Describe(s));
    EXPECT_EQ(records, c.Records) << c.Name;
  }
}

// Whatever size the reads come in, and so wherever the block edges fall, the
// same file gives the same records, and a malformed number fails alike.
TEST(Reader, EveryReadSizeGivesTheSameRecords) {
  const std::string content =
      "Ivanov Ivan Ivanovich\r\n1\r\n12\r\n5 4 3 5 4\r\n"
      "Konstantinopolskaya-Nekrasovaya Aleksandra Konstantinovna\n\n 3 extra\n\t120\n"
      "10 $1F\r\n0x20 7 8 9\r\n"
      "\xD0\xE5\xEF\xE8\xED Ya E\r\n5\r\n99\r\n2 3 4 5 2";
  const std::vector<std::string> expected = {
      "Ivanov|Ivan|Ivanovich|1|12|5 4 3 5 4",
      "Konstantinopolskaya-Nekrasovay|Aleksandra|Konstantinovna|3|120|10 31 32 7 8",
      "\xD0\xE5\xEF\xE8\xED|Ya|E|5|99|2 3 4 5 2",
  };
  for (std::uint32_t readLimit = 1; readLimit <= TextInputBufferSize; ++readLimit) {
    Loaded loaded = Load(content, readLimit);
    EXPECT_EQ(loaded.Raised.ClassName, "") << "reads of " << readLimit;
    EXPECT_EQ(loaded.Records, expected) << "reads of " << readLimit;
    Loaded failed = Load(content + "\r\nA B C\r\n1\r\n2\r\n3 4,5 1 1\r\n", readLimit);
    EXPECT_EQ(failed.Raised.Code, IoCodeBadNumber) << "reads of " << readLimit;
  }
}

TEST(Reader, FailuresRaiseTheCodeOfTheStepThatFailed) {
  fake::Reset();
  TStudent first;
  probe::Raised missing = probe::Run([&] { LoadRoster("input.txt", first); });
  EXPECT_EQ(missing.Code, 2);
  EXPECT_EQ(missing.Message, "File not found");

  fake::Reset();
  fake::Sys().OpenErrors["input.txt"] = 5;
  EXPECT_EQ(probe::Run([&] { LoadRoster("input.txt", first); }).Code, 5);

  fake::Reset();
  fake::Sys().Files["input.txt"] = std::string(200, 'A') + "\n1\n1\n1 1 1 1 1\n";
  fake::Sys().FailReadAt = 2;
  fake::Sys().ReadError = 23;
  EXPECT_EQ(probe::Run([&] { LoadRoster("input.txt", first); }).Code, 23);

  fake::Reset();
  fake::Sys().Files["input.txt"] = "A B C\n1\n1\n1 1 1 1 1\n";
  fake::Sys().CloseError = 6;
  EXPECT_EQ(probe::Run([&] { LoadRoster("input.txt", first); }).Code, 6);
}

TEST(Reader, DifferentStepsFailAtDifferentLocations) {
  TStudent first;
  auto locationFor = [&](const std::string& content) {
    fake::Reset();
    fake::Sys().Files["input.txt"] = content;
    const void* location = probe::Run([&] { LoadRoster("input.txt", first); }).Location;
    probe::ReleaseRecords(first);
    return location;
  };
  const void* course = locationFor("A B C\nword\n1\n1 1 1 1 1\n");
  const void* group = locationFor("A B C\n1\nword\n1 1 1 1 1\n");
  const void* grade = locationFor("A B C\n1\n1\n1 word 1 1 1\n");
  const void* laterStudent = locationFor("A B C\n1\n1\n1 1 1 1 1\nD E F\nword\n1\n1 1 1 1 1\n");
  EXPECT_NE(course, group);
  EXPECT_NE(course, grade);
  EXPECT_NE(group, grade);
  EXPECT_EQ(course, laterStudent);  // the same test, whichever student
}

TEST(Reader, MoreThanSixtyFiveThousandStudentsAreCountedInFull) {
  std::string content;
  for (int i = 0; i < 65537; ++i) content += "A B C\n1\n2\n1 2 3 4 5\n";
  fake::Reset();
  fake::Sys().Files["input.txt"] = content;
  TStudent first;
  std::uint32_t count = 0;
  EXPECT_EQ(probe::Run([&] { count = LoadRoster("input.txt", first); }).ClassName, "");
  EXPECT_EQ(count, 65537u);
  EXPECT_EQ(probe::ReleaseRecords(first), 65537u);
}

TEST(Reader, ListEndsWellFormedWhenAFailureAbandonsIt) {
  // The third student fails: the list holds the three records read so far, the
  // last one's link empty although its student was never finished.
  const std::string good = "A B C\n1\n2\n1 1 1 1 1\n";
  for (std::uint32_t readLimit : {1u, 128u}) {
    Loaded loaded = Load(good + good + "D E F\nword\n", readLimit);
    EXPECT_EQ(loaded.Raised.Code, 106);
    EXPECT_EQ(loaded.Linked, 3u);
  }
}

TEST(SplitFullName, CutsAtTheFirstTwoSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"W1 W2 W3", "W1|W2|W3"},
      {"W1 W2", "W1||W2"},
      {"W1", "||W1"},
      {"W1 W2 W3 W4", "W1|W2|W3 W4"},
      {"W1  W2 W3", "W1||W2 W3"},
      {" W1 W2 W3", "|W1|W2 W3"},
      {"W1 W2 W3 ", "W1|W2|W3 "},
      {"W1 W2 ", "W1|W2|"},
      {"", "||"},
      {"  ", "||"},
      // Words longer than their fields keep their first 30, 20 and 20 bytes.
      {std::string(31, 'S') + " " + std::string(21, 'F') + " " + std::string(21, 'P'),
       std::string(30, 'S') + "|" + std::string(20, 'F') + "|" + std::string(20, 'P')},
  };
  // Each line in a roomy block and in one of exactly its own size, so that nothing
  // behind the line is read; the plain reference cuts the same line alike.
  for (const auto& [line, expected] : cases) {
    const reference::Student r = reference::LoadRoster(line).Students.at(0);
    EXPECT_EQ(r.Surname + "|" + r.FirstName + "|" + r.Patronymic, expected)
        << "'" << line << "' by the reference";
    for (std::size_t room : {FirstTextCapacity, line.size()}) {
      Text text;
      if (room != 0) ReserveText(text, room);
      AppendText(text, line.data(), line.size());
      TStudent s;
      s.Course = 9;
      SplitFullName(text, s);
      EXPECT_EQ(Names(s), expected) << "'" << line << "' in " << room << " bytes";
      EXPECT_EQ(s.Course, 9);
    }
  }
}

// A space must be found at every place of a line, and spaces behind the line in
// its block must count for nothing.
TEST(SplitFullName, FindsEverySpaceAndNoneBehindTheLine) {
  auto byReference = [](const std::string& line) {
    reference::Student r;
    reference::SplitFullName(line, r);
    return r.Surname + "|" + r.FirstName + "|" + r.Patronymic;
  };
  std::vector<std::string> lines;
  for (std::size_t a = 0; a <= 40; ++a) {
    lines.push_back(std::string(a, 'S'));
    for (std::size_t b = 0; b <= 24; ++b)
      lines.push_back(std::string(a, 'S') + " " + std::string(b, 'F') + " P");
  }
  for (const std::string& line : lines) {
    for (char behind : {' ', 'x'}) {
      Text text;
      ReserveText(text, FirstTextCapacity);
      std::memset(text.Bytes, behind, FirstTextCapacity);
      std::memcpy(text.Bytes, line.data(), line.size());
      text.Length = line.size();
      TStudent s;
      SplitFullName(text, s);
      EXPECT_EQ(Names(s), byReference(line)) << "'" << line << "' with '" << behind << "' behind";
    }
  }
}

// A field is stored with short copies that may overlap: for every length, the
// length byte and the bytes kept are all that change in the record.
TEST(StoreCounted, ChangesOnlyTheLengthAndTheBytesKept) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += static_cast<char>('A' + i);
  auto check = [&](auto field, std::size_t capacity) {
    for (std::size_t length = 0; length <= text.size(); ++length) {
      TStudent student;
      std::memset(&student, 0xEE, sizeof student);
      unsigned char expected[sizeof student];
      std::memcpy(expected, &student, sizeof student);
      auto& counted = student.*field;
      std::size_t kept = length < capacity ? length : capacity;
      std::size_t offset = static_cast<std::size_t>(reinterpret_cast<char*>(&counted) -
                                                    reinterpret_cast<char*>(&student));
      expected[offset] = static_cast<unsigned char>(kept);
      std::memcpy(expected + offset + 1, text.data(), kept);
      StoreCounted(counted, text.data(), length);
      EXPECT_EQ(std::memcmp(&student, expected, sizeof student), 0)
          << "capacity " << capacity << ", length " << length;
    }
  };
  check(&TStudent::Surname, 30);
  check(&TStudent::FirstName, 20);
  check(&TStudent::Patronymic, 20);
}

}  // namespace
