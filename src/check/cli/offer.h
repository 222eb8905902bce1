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
#include "check/files/meant_file.h"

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
  // The name that Source is renamed to first, a name that no file has: a table that is
  // the very input.txt it is made into; "" for none.
  std::string Aside{};
};

// What a check of a file found, as the offer is decided on it.
struct CheckedFile {
  std::string File;                                // as named
  std::vector<diagnostics::Suggestion> Suggested;  // by its findings
  bool Clean = false;                              // nothing stops roster
  bool IsInputTxt = false;                         // the file is the input.txt of its folder
  std::string ListFile{};                          // roster's list for paper, beside it
  // When the file is missing, the one that was meant (files::FindMeantFile).
  std::optional<files::MeantFile> Meant{};
};

// The offer after the check, if there is one. The first command that its findings
// suggest is offered as it stands; where it reads a table from a name that no file has
// yet (a table saved as input.txt is to be renamed first), the file checked is renamed
// to that name, or the first free one like it, and then read. A missing file gets the
// rename of the file that was meant, where the slip is in the name alone. Only a clean
// input.txt gets the list.
std::optional<Offer> OfferAfter(const CheckedFile& checked);

}  // namespace check::cli
