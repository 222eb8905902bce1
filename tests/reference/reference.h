// A plain second implementation of roster's reader and printer, for tests only:
// byte at a time on std::string, written to be obviously right rather than fast.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// One student as the reader stores it: names already cut to their fields.
struct Student {
  std::string Surname;     // at most 30 bytes
  std::string FirstName;   // at most 20 bytes
  std::string Patronymic;  // at most 20 bytes
  std::uint8_t Course = 0;
  std::uint8_t Group = 0;
  std::array<std::uint8_t, 5> Grades{};
};

// What a run over one input.txt must give, when every system call succeeds.
struct Run {
  bool BadNumber = false;         // the run ends with code 106 and prints nothing
  std::vector<Student> Students;  // the roster list; empty when BadNumber
  std::uint32_t Count = 0;        // the number in the count line
  std::string Output;             // every byte of standard output
};

// The file's bytes as the roster list, or BadNumber.
Run LoadRoster(const std::string& file);

// The whole run: the roster list, then the count line and the blocks.
Run RunRoster(const std::string& file);

// The count line with its empty line, and one student's block of seven lines.
std::string CountLine(std::uint32_t count);
std::string Block(const Student& student);

// "surname|first name|patronymic|course|group|g1 g2 g3 g4 g5", for test messages.
std::string Describe(const Student& student);

}  // namespace reference
