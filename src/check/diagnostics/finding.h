// A finding of roster-check: an error, which roster would stop at; a warning, for
// what roster reads on past but a person probably did not mean; or a note, which
// says more of the finding it follows. At a place in the file, with its message as
// data (message.h), which the renderer puts into words at the edge.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/diagnostics/message.h"
#include "reference/text_input.h"

namespace check::diagnostics {

enum class Severity { Error, Warning, Note };

// What a finding is about. A topic that repeats is shown a few times, then counted.
enum class Topic : std::uint8_t {
  Other,          // never held back
  Encoding,       // what the file is, and the command that converts it
  ByteOrderMark,  // a UTF-8 byte-order mark in a file read as it is
  CannotConvert,  // a character that Windows-1251 lacks, or bytes that form none
  NameShape,      // spaces and words of the full-name line
  NameCut,        // a name longer than its field
  Tab,
  OddCharacter,  // a control character, or one that shows as nothing, in a name
  OtherSpace,    // a space that separates nothing, such as the no-break space
  LoneReturn,    // carriage returns that end no line
  BadNumber,
  MissingGrades,
  EmptyLine,  // empty lines where a name line belongs
  LongToken,
  OutOfRange,
  PassedOver,  // text after a number, which roster passes over
  FileEnd,     // the end of the file in the middle of a student, or blank lines there
  EndMark,     // a byte 26 before the end
  ReadFailure,
  // Of a spreadsheet's table (roster-check --from-csv):
  EmptyCell,
  RowCells,       // a row with too few or too many cells
  CellLineBreak,  // a line break inside a cell, or quotes never closed
  Count
};

struct Finding {
  Severity Kind = Severity::Warning;
  bool Placed = true;  // false for a finding about the whole file
  reference::Position Where;
  Message Text;  // in words: lower case first, no full stop at the end
  Topic About = Topic::Other;
  std::vector<Finding> Notes;  // shown right after it
};

using FindingSink = std::function<void(const Finding&)>;

Finding Error(const reference::Position& where, Message text, Topic about = Topic::Other);
Finding Warning(const reference::Position& where, Message text, Topic about = Topic::Other);
Finding Note(const reference::Position& where, Message text);
// An error about the whole file: it cannot be opened, read or written.
Finding FileError(Message text);
// A note about the whole file.
Finding FileNote(Message text);

bool operator==(const Finding& a, const Finding& b);

}  // namespace check::diagnostics
