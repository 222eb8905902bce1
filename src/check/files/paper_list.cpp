// The list for paper: roster's output by the plain reference, in UTF-8 after the
// byte-order mark, written over the list's old file only once that is kept.

#include "check/files/paper_list.h"

#include <string>

#include "check/files/messages.h"
#include "check/files/replace_file.h"
#include "check/files/whole_file.h"
#include "check/text/cp1251.h"
#include "check/text/quote.h"
#include "check/text/text_decoder.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"
#include "reference/reference.h"

namespace check::files {

using diagnostics::Say;

std::string ListForPaper(std::string_view printed) {
  return text::Utf8Of(text::ByteOrderMark) + text::Cp1251AsUtf8(printed);
}

namespace {

// A name that cannot be looked at counts as there, so that the list is not replaced before a copy
// of it has been made.
bool Exists(const std::string& name) {
  platform::FileFacts facts;
  return platform::LookAtFile(name.c_str(), &facts) != 0 ||
         facts.Type != platform::FileType::Missing;
}

}  // namespace

SavedList SaveListForPaper(const std::string& roster, const std::string& list,
                           const FileFindingSink& report) {
  SavedList saved;
  // Used only before anything is written, so the result it returns still has Written false.
  auto fail = [&](const std::string& file, diagnostics::Message text) {
    report(file, diagnostics::FileError(std::move(text)));
    return saved;
  };
  std::string bytes;
  if (int error = ReadWholeFile(roster, bytes); error != 0)
    return fail(roster, Say(msg::CannotRead, platform::SystemMessage(error)));
  reference::Run run = reference::RunRoster(bytes);
  // This comes before the list's file is looked at: a roster that roster stops on leaves an older
  // list as it was.
  if (run.BadNumber) return fail(roster, Say(msg::ListNotMade));
  std::string made = ListForPaper(run.Output);
  if (std::string old; Exists(list)) {
    // A read that fails here is not reported: the code goes on to KeepCopy, which has findings of
    // its own.
    if (ReadWholeFile(list, old) == 0 && old == made) {
      saved.Written = saved.Same = true;
      return saved;
    }
    saved.Kept = KeepCopy(list);
    for (const diagnostics::Finding& finding : saved.Kept.Findings) report(list, finding);
    // Without a copy the old list must stay, so the save ends here with Written false.
    if (!saved.Kept.Kept) return saved;
  }
  Replacement replacement;
  if (BeginReplacement(replacement, list)) {
    WriteReplacement(replacement, made);
    if (CommitReplacement(replacement)) {
      saved.Written = true;
      return saved;
    }
  }
  // The copy is dropped before Kept is reset, because its name is held there. Where no file was
  // there before, Kept is still empty and nothing is removed.
  DropKeptCopy(saved.Kept);
  saved.Kept = {};
  for (const diagnostics::Finding& finding : ReplacementFindings(replacement))
    report(list, finding);
  return saved;
}

}  // namespace check::files
