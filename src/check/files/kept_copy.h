// The copy of a file that an action offered in a window of its own is about to
// replace, kept beside it, so that nothing a person made is lost: input.txt as
// input.txt.bak, then input (2).txt.bak, input (3).txt.bak, and so on, never under a
// name that a file has already, so that an older copy is never replaced either.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostics/finding.h"

namespace check::files {

// The number-th name like name (from 1), in its folder: "class.csv" itself, then
// "class (2).csv"; a name without an extension takes the number at its end.
std::string NumberedName(const std::string& name, int number);

// The name of the number-th copy of file (from 1), in file's folder: "input.txt.bak",
// "input (2).txt.bak".
std::string KeptName(const std::string& file, int number);

// The name that the next copy of file takes: the first KeptName that no file has.
std::string NextKeptName(const std::string& file);

// The first NumberedName like name that no file has: where a file is renamed aside.
std::string FreeName(const std::string& name);

struct KeptCopy {
  bool Kept = false;
  std::string Name{};                          // of the copy, when kept
  std::vector<diagnostics::Finding> Findings;  // about file: why no copy could be made
};

// Copies file whole into the first free KeptName, from NextKeptName on; an
// interruption leaves no part of a copy.
KeptCopy KeepCopy(const std::string& file);

// Removes the copy just made when the action that it was made for did not replace
// the file after all: the file is as the copy is, and two of it would only confuse.
void DropKeptCopy(const KeptCopy& copy);

}  // namespace check::files
