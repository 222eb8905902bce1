// roster's list saved for paper: the text that roster prints of a roster file,
// written as a file that Notepad opens with its letters right on any Windows.
// roster prints Windows-1251, which shows right only where the language for
// non-Unicode programs is written in Cyrillic; Notepad takes a text that starts with
// the UTF-8 byte-order mark as UTF-8 on every Windows 10 and 11. So the list is
// roster's bytes, each converted to its character in UTF-8, after that mark, with
// roster's own CR LF line ends; the bytes are the plain reference's, which prints
// what roster prints, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "check/files/converter_command.h"
#include "check/files/kept_copy.h"

namespace check::files {

// What roster prints, as the list's file holds it.
std::string ListForPaper(std::string_view printed);

struct SavedList {
  bool Written = false;  // the list's file holds the list now
  bool Same = false;     // it held this very list already, and is left as it is
  KeptCopy Kept{};       // of the list's file as it was, when it held another text
};

// roster's list of the roster file into the file list, replacing a file there whole
// or not at all once its text is kept (kept_copy.h). Findings about either file go
// to report, with its name: roster's stop on the roster, why a file cannot be read
// or written.
SavedList SaveListForPaper(const std::string& roster, const std::string& list,
                           const FileFindingSink& report);

}  // namespace check::files
