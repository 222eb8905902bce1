// How roster-check is to check a file: the file's name as the person gave it, where the
// commands that its findings suggest put what they make, and what to show.
#pragma once

#include <optional>
#include <string>

namespace check::findings {

struct CheckOptions {
  std::string FileName = "input.txt";  // as the person named it, for the commands suggested
  // Where a suggested command puts what it makes: the file's own folder ("" for the
  // current one), or the current folder for a pipe, a device or a system's folder.
  std::string Folder{};
  // Where the person has had input.txt go, a folder named with its separator at the
  // end ("" for the current one), as for a file dropped on roster-check.exe; unset,
  // Folder is the file's own.
  std::optional<std::string> InputFolder{};
  bool FileIsInputTxt = true;  // the file is Folder's input.txt: converting it replaces it
  bool ReadOnce = false;       // a pipe or a device: a suggested command would read it anew
  bool ShowAll = false;        // every finding, however often its kind repeats
  // The text is one that a command is about to write: a finding on it suggests no
  // command, least of all the one being run.
  bool Made = false;
  // The text is to be written as it reads once converted (a table made of it): a file
  // that roster would show garbled but that converts whole is said, as no error.
  bool Converted = false;
};

}  // namespace check::findings
