// The offer decided: the check's suggested command first, then the list for paper.

#include "check/cli/offer.h"

#include "check/files/kept_copy.h"
#include "platform/named_files.h"

namespace check::cli {

namespace {

// The kept copy's name for a target that is there.
std::string KeptIfThere(const std::string& target) {
  platform::FileFacts facts;
  if (platform::LookAtFile(target.c_str(), &facts) == 0 &&
      facts.Type == platform::FileType::Missing)
    return "";
  return files::NextKeptName(target);
}

}  // namespace

std::optional<Offer> OfferAfter(const CheckedFile& checked) {
  if (!checked.Suggested.empty()) {
    const diagnostics::Suggestion& first = checked.Suggested.front();
    Mend mend = first.Do == diagnostics::Action::ConvertToCp1251 ? Mend::Convert : Mend::FromTable;
    return Offer{mend, checked.File, first.Target, KeptIfThere(first.Target)};
  }
  if (checked.Clean && checked.IsInputTxt && !checked.ListFile.empty())
    return Offer{Mend::SaveList, checked.File, checked.ListFile, KeptIfThere(checked.ListFile)};
  return std::nullopt;
}

}  // namespace check::cli
