// What a window of its own offers to do on Enter after a check: the one action of
// roster-check's own that mends what the check found (the command that its findings
// suggest, or the rename of the file that was meant), or, when nothing stops roster,
// roster's list saved for paper. The offer is data; the window says it and carries
// it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/diagnostics/message.h"

namespace check::cli {

enum class Mend : std::uint8_t {
  Convert,    // --to-cp1251 Source Target
  FromTable,  // the table command, Source into Target
  Rename,     // Source renamed to Target, which no file has
  SaveList,   // roster's list of Source (input.txt) saved in Target
};

struct Offer {
  Mend Do = Mend::SaveList;
  std::string Source{};
  std::string Target{};
  // Where the text of the file that Target names now will be kept, before the action
  // replaces it; "" when no file has that name.
  std::string Kept{};
};

// What a check of a file found, as the offer is decided on it.
struct CheckedFile {
  std::string File;                                // as named
  std::vector<diagnostics::Suggestion> Suggested;  // by its findings
  bool Clean = false;                              // nothing stops roster
  bool IsInputTxt = false;                         // the file is the input.txt of its folder
  std::string ListFile{};                          // roster's list for paper, beside it
};

// The offer after the check, if there is one. A suggested command is offered for the
// file checked, into the input.txt that it names: a table saved as input.txt too,
// which the action reads from its kept copy. Only a clean input.txt gets the list.
std::optional<Offer> OfferAfter(const CheckedFile& checked);

}  // namespace check::cli
