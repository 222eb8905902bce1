// The offer decided: the check's suggested command first, then the rename of the file
// that was meant, then the list for paper.

#include "check/cli/offer.h"

#include "check/files/kept_copy.h"
#include "check/files/own_source.h"
#include "platform/named_files.h"

namespace check::cli {

namespace {

bool Missing(const std::string& name) {
  platform::FileFacts facts;
  return platform::LookAtFile(name.c_str(), &facts) == 0 &&
         facts.Type == platform::FileType::Missing;
}

// The kept copy's name for a target that is there.
std::string KeptIfThere(const std::string& target) {
  return Missing(target) ? "" : files::NextKeptName(target);
}

// The suggested command as an action: a table command into the file checked, which
// is the table itself, reads it under the name that the command gives it, or the
// first free one like it, to which it is renamed first.
std::optional<Offer> OfferOf(const diagnostics::Suggestion& command, const CheckedFile& checked) {
  if (command.Do == diagnostics::Action::ConvertToCp1251)
    return Offer{Mend::Convert, command.Source, command.Target, KeptIfThere(command.Target)};
  if (!checked.IsInputTxt || !files::IsOwnSource(checked.File, command.Target)) {
    if (Missing(command.Source)) return std::nullopt;
    return Offer{Mend::FromTable, command.Source, command.Target, KeptIfThere(command.Target)};
  }
  return Offer{.Do = Mend::FromTable,
               .Source = checked.File,
               .Target = command.Target,
               .Aside = files::FreeName(command.Source)};
}

}  // namespace

std::optional<Offer> OfferAfter(const CheckedFile& checked) {
  if (!checked.Suggested.empty()) return OfferOf(checked.Suggested.front(), checked);
  if (checked.Meant && files::RenameMends(checked.Meant->Why))
    return Offer{Mend::Rename, checked.Meant->Folder + checked.Meant->Name, checked.File};
  if (checked.Clean && checked.IsInputTxt && !checked.ListFile.empty())
    return Offer{Mend::SaveList, checked.File, checked.ListFile, KeptIfThere(checked.ListFile)};
  return std::nullopt;
}

}  // namespace check::cli
