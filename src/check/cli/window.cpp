// The window of its own: the check, the offer and its answer, the action over the
// commands that a console runs, the check of what it made, and the next step.

#include "check/cli/window.h"

#include <optional>
#include <string>

#include "check/cli/answer.h"
#include "check/cli/commands.h"
#include "check/cli/exit_status.h"
#include "check/cli/messages.h"
#include "check/cli/offer.h"
#include "check/cli/render.h"
#include "check/cli/run.h"
#include "check/diagnostics/words.h"
#include "check/files/hint_place.h"
#include "check/files/kept_copy.h"
#include "check/files/meant_file.h"
#include "check/files/own_source.h"
#include "check/files/paper_list.h"
#include "check/files/rename_new.h"
#include "check/files/table_files.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::cli {

using diagnostics::Message;
using diagnostics::Say;
using namespace exit_status;

namespace {

// Checks and actions in turn, each action at most once: a rename, a conversion, the
// list for paper.
constexpr int Rounds = 4;

struct Window {
  TextOutput& Out;
  text::CommandStyle Style;
  findings::CheckOptions Options;
  bool StartMenu;  // roster is run from the Start menu's entry, not by a double click
  bool RunRoster;  // the entry that runs roster once the check finds nothing that stops it
};

void Tell(Window& window, const Message& message) {
  PrintLine(window.Out, Rendered(message, window.Style));
}

void WaitToClose(TextOutput& out) {
  PrintLine(out, Rendered(Say(msg::PressEnter), {}));
  Flush(out);
  WaitForALine();
}

bool Missing(const std::string& name) {
  platform::FileFacts facts;
  return platform::LookAtFile(name.c_str(), &facts) == 0 &&
         facts.Type == platform::FileType::Missing;
}

// A name as the offer shows it: without its folder, which the offer names apart.
std::string NameOnly(const std::string& name) {
  return name.substr(platform::FolderPart(name).size());
}

// A folder as the offer shows it: without the separator at its end.
std::string FolderShown(const std::string& name) {
  std::string folder = platform::FolderPart(name);
  return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
}

Message OfferLine(const Offer& offer) {
  std::string source = NameOnly(offer.Source), kept = NameOnly(offer.Kept);
  if (!offer.Aside.empty()) return Say(msg::OfferTableAside, source, NameOnly(offer.Aside));
  std::string folder = FolderShown(offer.Target);
  bool here = files::IsOwnSource(offer.Source, offer.Target);
  switch (offer.Do) {
    case Mend::Convert:
      if (here) return Say(msg::OfferConvertHere, source, kept);
      if (kept.empty()) return Say(msg::OfferConvertInto, source, folder);
      return Say(msg::OfferConvertReplacing, source, folder, kept);
    case Mend::FromTable:
      if (kept.empty() && folder.empty()) return Say(msg::OfferTableBeside, source);
      if (kept.empty()) return Say(msg::OfferTableInto, source, folder);
      return Say(msg::OfferTableReplacing, source, folder, kept);
    case Mend::Rename: return Say(msg::OfferRename, source, NameOnly(offer.Target));
    case Mend::SaveList: break;
  }
  if (kept.empty()) return Say(msg::OfferList, NameOnly(offer.Target));
  return Say(msg::OfferListReplacing, NameOnly(offer.Target), kept);
}

void PrintFindings(Window& window, const std::string& file,
                   const std::vector<diagnostics::Finding>& found) {
  for (const diagnostics::Finding& finding : found)
    PrintLine(window.Out, RenderedLine(file, finding, window.Style));
}

// roster's list saved, then opened in the program that opens text files.
bool SaveList(Window& window, const Offer& offer) {
  files::SavedList saved = files::SaveListForPaper(
      offer.Source, offer.Target, [&](const std::string& file, const diagnostics::Finding& found) {
        PrintFindings(window, file, {found});
      });
  if (!saved.Written) return false;
  Tell(window, Say(saved.Same ? msg::ListAlreadySaved : msg::ListSaved, offer.Target));
  if (saved.Kept.Kept) Tell(window, Say(msg::KeptAs, offer.Target, saved.Kept.Name));
  int error = platform::OpenDocument(offer.Target.c_str());
  if (error == 0)
    Tell(window, Say(msg::ListOpened));
  else if (error == platform::ErrorNotSupported)
    Tell(window, Say(msg::ListToOpen, offer.Target));
  else
    Tell(window, Say(msg::ListNotOpened, offer.Target, platform::SystemMessage(error)));
  return true;
}

bool Rename(Window& window, const std::string& from, const std::string& to) {
  std::vector<diagnostics::Finding> refused = files::RenameToNewName(from, to);
  PrintFindings(window, from, refused);
  if (refused.empty()) Tell(window, Say(msg::Renamed, from, to));
  return refused.empty();
}

// The conversion or the table command into the target, its present text kept first;
// a table that is the target itself is renamed aside first, and back when nothing is
// made of it.
bool Make(Window& window, const Offer& offer) {
  std::string source = offer.Source;
  if (!offer.Aside.empty()) {
    if (!Rename(window, offer.Source, offer.Aside)) return false;
    source = offer.Aside;
  }
  files::KeptCopy kept;
  if (!offer.Kept.empty()) {
    kept = files::KeepCopy(offer.Target);
    PrintFindings(window, offer.Target, kept.Findings);
    if (!kept.Kept) return false;
  }
  auto import = [&](const files::FileFindingSink& report) {
    return files::ImportTableFile(source, offer.Target, window.Options, report);
  };
  Outcome done = offer.Do == Mend::Convert
                     ? Convert(source, offer.Target, window.Style, window.Out)
                     : Table(import, source, offer.Target, window.Style, window.Out);
  if (!done.Wrote) {
    files::DropKeptCopy(kept);
    if (!offer.Aside.empty()) Rename(window, offer.Aside, offer.Source);
    return false;
  }
  if (kept.Kept) Tell(window, Say(msg::KeptAs, offer.Target, kept.Name));
  return true;
}

bool CarryOut(Window& window, const Offer& offer) {
  switch (offer.Do) {
    case Mend::Convert:
    case Mend::FromTable: return Make(window, offer);
    case Mend::Rename: return Rename(window, offer.Source, offer.Target);
    case Mend::SaveList: break;
  }
  return SaveList(window, offer);
}

// What she does next, in words, when no offer says it: roster's run, or the file to
// mend and check again, or where input.txt belongs. A clean file of another name
// needs nothing more said than its check.
void SayNextStep(Window& window, const std::string& file, const Seen& seen, bool isInputTxt) {
  if (seen.Clean) {
    if (isInputTxt)
      Tell(window, Say(window.StartMenu ? msg::NextRunRosterEntry : msg::NextDoubleClickRoster));
  } else if (!Missing(file)) {
    Tell(window, Say(msg::MendThenCheck, file));
  } else {
    Tell(window, Say(window.StartMenu ? msg::NoInputTxtInDocuments : msg::NoInputTxtHere));
  }
}

// Without input.txt, and without a file meant for it that a rename mends, the table
// beside it that it is to be made from, if there is one to take; input.txt else.
std::string FileToCheck() {
  if (!Missing("input.txt")) return "input.txt";
  std::optional<files::MeantFile> meant = files::FindMeantFile("input.txt");
  if (meant && files::RenameMends(meant->Why)) return "input.txt";
  return files::FindMeantTable("").Name.value_or("input.txt");
}

int CheckInAWindow(Window& window, const Request& line) {
  bool dropped = !line.Operands.empty();
  std::string file = dropped ? line.Operands[0] : FileToCheck();
  std::string folder = !dropped         ? ""
                       : line.Documents ? files::DocumentsFolder()
                                        : files::FolderForInputTxt();
  if (dropped) window.Options.InputFolder = folder;
  std::string list = diagnostics::Words(Say(msg::ListFile), nullptr);
  int status = Usable;
  for (int round = 0; round < Rounds; ++round) {
    Seen seen = CheckAndSee(file, window.Options, window.Style, window.Out);
    status = seen.Status;
    bool isInputTxt = files::IsOwnSource(file, folder + "input.txt");
    if (seen.Clean && isInputTxt && window.RunRoster) return RunRosterBeside(window.Out);
    std::optional<files::MeantFile> meant;
    if (Missing(file)) meant = files::FindMeantFile(file);
    std::optional<Offer> offer =
        OfferAfter({file, seen.Suggested, seen.Clean, isInputTxt, folder + list, meant});
    if (!offer || offer->Do == Mend::SaveList) SayNextStep(window, file, seen, isInputTxt);
    if (!offer) break;
    Tell(window, OfferLine(*offer));
    Flush(window.Out);
    if (Ask() == Answer::No) return status;
    if (!CarryOut(window, *offer) || offer->Do == Mend::SaveList) break;
    // What the action made is checked next, as input.txt in its own folder.
    file = offer->Target;
    folder = platform::FolderPart(file);
    window.Options.InputFolder.reset();
  }
  WaitToClose(window.Out);
  return status;
}

bool IsACheck(const Request& line) {
  return !line.Wrong && !line.Help && !line.Version && !line.Guide && !line.Convert &&
         !line.FromTable && !line.ToCsv;
}

}  // namespace

int RunInAWindow(const Request& line, TextOutput& out, TextOutput& errors) {
  if (!IsACheck(line)) {
    int status = Run(line, out, errors);
    Flush(errors);
    // The guide, once open, is read in a window of its own.
    if (!line.Guide || status != Usable) WaitToClose(out);
    return status;
  }
  if (line.Documents && !EnterDocuments(errors)) {
    Flush(errors);
    WaitToClose(out);
    return Unusable;
  }
  // The table entry's table is checked as if it were dropped on the program, with
  // input.txt made beside it, in Documents.
  Request checked = line;
  if (line.FindTable) {
    std::optional<std::string> table = TableToCheck(files::DocumentsFolder(), out);
    if (!table) {
      WaitToClose(out);
      return Unusable;
    }
    checked.Operands = {*table};
  }
  Window window{.Out = out,
                .Style = CommandStyleHere(),
                .Options = {.ShowAll = line.ShowAll},
                .StartMenu = line.Documents || files::ProgramsAreInstalled(),
                .RunRoster = line.RunRoster};
  int status = CheckInAWindow(window, checked);
  Flush(out);
  return status;
}

}  // namespace check::cli
