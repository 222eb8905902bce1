// The record blocks, byte for byte, and how a block reaches the console or a file.

#include "roster/printer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "roster/output.h"
#include "roster_probe.h"
#include "support/heap.h"

namespace {

// The labels in Windows-1251.
const std::string Surname = "\xD4\xE0\xEC\xE8\xEB\xE8\xFF:  ";
const std::string FirstName = "\xC8\xEC\xFF:      ";
const std::string Patronymic = "\xCE\xF2\xF7\xE5\xF1\xF2\xE2\xEE: ";
const std::string Course = "\xCA\xF3\xF0\xF1:   ";
const std::string Group = "\xC3\xF0\xF3\xEF\xEF\xE0: ";
const std::string Grades = "\xCE\xF6\xE5\xED\xEA\xE8 \xE7\xE0 \xFD\xEA\xE7\xE0\xEC\xE5\xED: ";

TStudent Student(const std::string& surname, const std::string& first,
                 const std::string& patronymic, int course, int group, std::array<int, 5> grades) {
  TStudent s;
  StoreCounted(s.Surname, surname.data(), surname.size());
  StoreCounted(s.FirstName, first.data(), first.size());
  StoreCounted(s.Patronymic, patronymic.data(), patronymic.size());
  s.Course = static_cast<std::uint8_t>(course);
  s.Group = static_cast<std::uint8_t>(group);
  for (int i = 0; i < 5; ++i) s.Grades[i] = static_cast<std::uint8_t>(grades[i]);
  s.Next = nullptr;
  return s;
}

std::string Printed(const TStudent& first) {
  fake::Reset();
  PrintRoster(first);
  WriteOut(StandardOutput());
  return fake::Output();
}

TEST(Printer, BlockIsSevenLabelledLines) {
  // "Иванов Иван Иванович" in Windows-1251.
  TStudent s = Student("\xC8\xE2\xE0\xED\xEE\xE2", "\xC8\xE2\xE0\xED",
                       "\xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7", 3, 12, {5, 4, 0, 10, 255});
  EXPECT_EQ(Printed(s), Surname + "\xC8\xE2\xE0\xED\xEE\xE2\r\n" + FirstName +
                            "\xC8\xE2\xE0\xED\r\n" + Patronymic +
                            "\xC8\xE2\xE0\xED\xEE\xE2\xE8\xF7\r\n" + Course + "3\r\n" + Group +
                            "12\r\n" + Grades + "5 4 0 10 255 \r\n\r\n");
}

TEST(Printer, BlocksRunFromNinetyOneToOneHundredSeventyFiveBytes) {
  TStudent empty = Student("", "", "", 0, 0, {0, 0, 0, 0, 0});
  std::string shortest = Printed(empty);
  EXPECT_EQ(shortest, Surname + "\r\n" + FirstName + "\r\n" + Patronymic + "\r\n" + Course +
                          "0\r\n" + Group + "0\r\n" + Grades + "0 0 0 0 0 \r\n\r\n");
  EXPECT_EQ(shortest.size(), 91u);

  TStudent full = Student(std::string(30, 'S'), std::string(20, 'F'), std::string(20, 'P'), 255,
                          255, {255, 255, 255, 255, 255});
  std::string longest = Printed(full);
  EXPECT_EQ(longest.size(), 175u);
  EXPECT_EQ(longest.substr(0, 42), Surname + std::string(30, 'S') + "\r\n");
  EXPECT_EQ(longest.substr(42, 32), FirstName + std::string(20, 'F') + "\r\n");
}

TEST(Printer, RosterIsEveryRecordInListOrder) {
  TStudent third = Student("C", "", "", 1, 1, {1, 1, 1, 1, 1});
  TStudent second = Student("B", "", "", 1, 1, {1, 1, 1, 1, 1});
  TStudent first = Student("A", "", "", 1, 1, {1, 1, 1, 1, 1});
  first.Next = &second;
  second.Next = &third;
  std::string out = Printed(first);
  std::string one = Printed(third);
  ASSERT_EQ(out.size(), 3 * one.size());
  EXPECT_EQ(out.substr(0, Surname.size() + 1), Surname + "A");
  EXPECT_EQ(out.substr(one.size(), Surname.size() + 1), Surname + "B");
  EXPECT_EQ(out.substr(2 * one.size()), one);
}

TEST(Printer, OnAConsoleEachBlockGoesOutWhole) {
  TStudent small = Student("A", "B", "C", 1, 1, {1, 1, 1, 1, 1});  // 94 bytes
  TStudent large = Student(std::string(30, 'S'), std::string(20, 'F'), std::string(20, 'P'), 1, 1,
                           {1, 1, 1, 1, 1});  // 161 bytes
  small.Next = &large;
  fake::Reset();
  fake::Sys().OutputKind = platform::FileKind::Character;
  PrintRoster(small);
  ASSERT_EQ(fake::Sys().OutputWrites.size(), 3u);
  EXPECT_EQ(fake::Sys().OutputWrites[0].size(), 94u);
  EXPECT_EQ(fake::Sys().OutputWrites[1].size(), 128u);
  EXPECT_EQ(fake::Sys().OutputWrites[2].size(), 161u - 128);
}

TEST(Printer, FailedWriteIsRaisedAfterTheBlock) {
  TStudent s = Student("A", "B", "C", 1, 1, {1, 1, 1, 1, 1});
  fake::Reset();
  fake::Sys().OutputKind = platform::FileKind::Character;
  fake::Sys().FailWriteAt = 1;
  fake::Sys().WriteError = 112;
  probe::Raised raised = probe::Run([&] { PrintStudent(s); });
  EXPECT_EQ(raised.ClassName, "EInOutError");
  EXPECT_EQ(raised.Code, 112);
  EXPECT_EQ(raised.Message, "I/O error 112");
  EXPECT_EQ(IoCode, 0);
}

// The grades text grows, so it runs out as a lengthened text does; line 6 is a new text.
TEST(Printer, HeapExhaustedForLineSixLeavesLinesOneToFiveBuffered) {
  TStudent s = Student("A", "B", "C", 1, 2, {1, 1, 1, 1, 1});
  const struct {
    std::uint64_t Request;
    const void* Routine;
  } requests[] = {{1, reinterpret_cast<const void*>(&LengthenBlock)},
                  {2, reinterpret_cast<const void*>(&NewBlockSlow)}};
  for (const auto& [request, routine] : requests) {
    fake::Reset();
    FailHeapRequest(request);
    probe::Raised raised = probe::Run([&] { PrintStudent(s); });
    FailHeapRequest(0);
    EXPECT_EQ(raised.ClassName, "EOutOfMemory") << request;
    EXPECT_EQ(raised.Message, "Out of memory");
    EXPECT_EQ(raised.Location, routine) << request;
    WriteOut(StandardOutput());
    EXPECT_EQ(fake::Output(), Surname + "A\r\n" + FirstName + "B\r\n" + Patronymic + "C\r\n" +
                                  Course + "1\r\n" + Group + "2\r\n");
  }
}

// While standard output cannot be bound, each of the block's eleven appends tries
// again (and closes the handle of no type), and nothing is written.
TEST(Printer, EveryAppendOfABlockTriesToBindTheStream) {
  TStudent s = Student("A", "B", "C", 1, 200, {1, 1, 1, 1, 1});
  fake::Reset();
  fake::Sys().OutputKind = platform::FileKind::Unknown;
  probe::Raised raised = probe::Run([&] { PrintStudent(s); });
  EXPECT_EQ(raised.Code, IoCodeNoStandardOutput);
  EXPECT_EQ(fake::Sys().Closed.size(), 11u);
  EXPECT_TRUE(fake::Sys().OutputWrites.empty());
}

// The stream's rules worked out independently of it, byte by byte: a write-out
// whenever 128 bytes are buffered, a failed write losing the buffer and the rest of
// its append, end line writing out on a console.
struct ModelStream {
  bool Console = false;
  int FailAt = 0;  // the n-th write fails
  std::string Buffer;
  std::vector<std::string> Writes;  // a failed write as an empty string
  bool Failed = false;

  bool Write() {
    bool fails = static_cast<int>(Writes.size()) + 1 == FailAt;
    Writes.push_back(fails ? "" : Buffer);
    Buffer.clear();
    Failed = Failed || fails;
    return !fails;
  }
  void Append(const std::string& bytes) {
    for (char byte : bytes) {
      Buffer += byte;
      if (Buffer.size() == 128 && !Write()) return;
    }
  }
  void EndLine() {
    Append("\r\n");
    if (Console && !Buffer.empty()) Write();
  }
};

std::string Name(const CountedString<30>& s) { return std::string(s.Bytes, s.Length); }
std::string Name(const CountedString<20>& s) { return std::string(s.Bytes, s.Length); }

// A block as the appends that make it up, in order.
void ModelBlock(ModelStream& model, const TStudent& s) {
  model.Append(Surname + Name(s.Surname) + "\r\n");
  model.Append(FirstName + Name(s.FirstName) + "\r\n");
  model.Append(Patronymic + Name(s.Patronymic) + "\r\n");
  for (auto [label, value] : {std::pair{Course, s.Course}, std::pair{Group, s.Group}}) {
    model.Append(label);
    model.Append(std::to_string(value));
    model.Append("\r\n");
  }
  std::string grades;
  for (std::uint8_t grade : s.Grades) grades += std::to_string(grade) + " ";
  model.Append(Grades + grades + "\r\n");
  model.EndLine();
}

// Names of the lengths at which the copies change size, numbers of one to three digits.
std::vector<TStudent> VariedStudents() {
  auto letters = [](std::size_t n, char first) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
    return text;
  };
  std::vector<TStudent> students;
  const std::array<std::array<std::size_t, 3>, 7> lengths = {
      {{0, 0, 0}, {1, 2, 3}, {3, 4, 7}, {8, 15, 16}, {16, 19, 20}, {29, 17, 12}, {30, 20, 20}}};
  const std::array<std::array<int, 7>, 7> numbers = {{{0, 0, 0, 0, 0, 0, 0},
                                                      {9, 10, 1, 22, 100, 9, 99},
                                                      {100, 99, 255, 0, 10, 5, 200},
                                                      {44, 1, 3, 3, 3, 3, 3},
                                                      {255, 255, 255, 255, 255, 255, 255},
                                                      {5, 120, 12, 34, 56, 78, 90},
                                                      {7, 0, 199, 5, 4, 3, 2}}};
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const auto& n = numbers[i];
    students.push_back(Student(letters(lengths[i][0], 'A'), letters(lengths[i][1], 'a'),
                               letters(lengths[i][2], '\xC0'), n[0], n[1],
                               {n[2], n[3], n[4], n[5], n[6]}));
  }
  return students;
}

// Every block at every fill level of the buffer, on a file and on a console, with no
// failed write and with the first or the second write failing: the writes are those
// of the model, and the block raises exactly when one of its writes failed.
TEST(Printer, BlocksAtEveryFillLevelWriteWhatTheAppendsWould) {
  for (const TStudent& student : VariedStudents()) {
    for (bool console : {false, true}) {
      for (int failAt : {0, 1, 2}) {
        for (std::size_t fill = 0; fill < 128; ++fill) {
          fake::Reset();
          fake::Sys().OutputKind =
              console ? platform::FileKind::Character : platform::FileKind::Other;
          fake::Sys().FailWriteAt = failAt;
          fake::Sys().WriteError = 232;
          ModelStream model;
          model.Console = console;
          model.FailAt = failAt;
          std::string before(fill, '.');
          AppendBytes(StandardOutput(), before.data(), before.size());
          model.Append(before);

          probe::Raised raised = probe::Run([&] { PrintStudent(student); });
          ModelBlock(model, student);
          bool failedInBlock = model.Failed;
          WriteOut(StandardOutput());
          if (!model.Buffer.empty()) model.Write();

          std::string where = "fill " + std::to_string(fill) + " console " +
                              std::to_string(console) + " fail " + std::to_string(failAt) +
                              " surname " + std::to_string(student.Surname.Length);
          ASSERT_EQ(fake::Sys().OutputWrites, model.Writes) << where;
          ASSERT_EQ(raised.Code, failedInBlock ? 232 : 0) << where;
        }
      }
    }
  }
}

}  // namespace
