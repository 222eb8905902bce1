// The notes on the file that was meant, each slip in its own words.

#include "check/files/meant_notes.h"

#include <optional>

#include "check/files/meant_file.h"
#include "check/files/messages.h"
#include "check/text/quote.h"

namespace check::files {

std::vector<diagnostics::Finding> MeantNotes(const std::string& name, bool tables) {
  std::optional<MeantFile> meant = FindMeantFile(name);
  // The search gives the closest slip only, so when that is a table and tables do not count, there
  // are no notes at all.
  if (!meant || (!tables && !RenameMends(meant->Why))) return {};
  diagnostics::Quoted found{text::ShownUtf8(meant->Name)};
  // Folder is the front part of name, so cutting off its length leaves the bare name:
  // docs/input.txt gives input.txt. The command above the switch keeps the folder on both of its
  // names.
  std::string given = name.substr(meant->Folder.size());
  diagnostics::Suggestion fromTable{diagnostics::Action::MakeRosterFromTable,
                                    meant->Folder + meant->Name, name};
  using diagnostics::FileNote;
  using diagnostics::Say;
  switch (meant->Why) {
    case Slip::OtherCase: return {FileNote(Say(msg::MeantOtherCase, found, given))};
    case Slip::Spaces: return {FileNote(Say(msg::MeantSpaces, found, given))};
    case Slip::HiddenExtension:
      return {FileNote(Say(msg::MeantHiddenExtension, found, given)),
              FileNote(Say(msg::ShowExtensions))};
    case Slip::NoExtension:
      return {FileNote(Say(msg::MeantNoExtension, found, given)),
              FileNote(Say(msg::ShowExtensions))};
    case Slip::Table: return {FileNote(Say(msg::MeantTable, found, given, fromTable))};
    // The workbook's note stands after the switch, so that every path through the function ends in
    // a return.
    case Slip::Workbook: break;
  }
  return {FileNote(Say(msg::MeantWorkbook, found, given, fromTable))};
}

}  // namespace check::files
