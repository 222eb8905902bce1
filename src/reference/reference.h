// The plain reference of roster's reader and printer: the whole roster read the
// way the program reads it, one student after another, and what a run prints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reference/reader.h"
#include "reference/text_input.h"

namespace reference {

// How reading a whole roster ended.
struct RosterRead {
  std::uint64_t Students = 0;  // read, the one that a malformed number ends included
  bool BadNumber = false;      // the run ends with code 106 and prints nothing
  Position Stopped;            // where the reader stood when the run ended or stopped
};

// Reads students until the end of the file, always at least one, and hands each
// to visit as soon as it is read: the one that a malformed number ends too, with
// its read holding the numbers up to that one.
RosterRead ReadRoster(Input& in, const std::function<void(const StudentRead&)>& visit);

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
