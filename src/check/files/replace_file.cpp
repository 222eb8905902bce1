// Replacing a file whole or not at all: the checks on what the target is, the
// temporary beside it, the writes, and the rename that ends it.

#include "check/files/replace_file.h"

#include <string>

#include "check/files/messages.h"
#include "platform/checker_system.h"
#include "platform/named_files.h"

namespace check::files {

using diagnostics::Say;

namespace {

// 64 KiB: the size that Pending must reach before it is written out, so that many short pieces do
// not each cost a write.
constexpr std::size_t WriteSize = std::size_t{64} << 10;
constexpr int Attempts = 100;  // names tried before the folder counts as full of them

// Returns false every time, so that a caller can note the fault and fail in one statement.
bool Refuse(Replacement& replacement, ReplaceFault fault, int error = 0) {
  replacement.Fault = fault;
  replacement.Error = error;
  return false;
}

// Whether the file that a name stands for may be replaced; the fault when it may not.
ReplaceFault Judge(const platform::FileFacts& facts, bool isLink) {
  switch (facts.Type) {
    case platform::FileType::Missing:
      // A missing file is no obstacle, as the target is then made new; but a link that leads to
      // nothing is refused.
      return isLink ? ReplaceFault::DanglingLink : ReplaceFault::None;
    case platform::FileType::Directory: return ReplaceFault::Directory;
    case platform::FileType::Device: return ReplaceFault::Device;
    case platform::FileType::Pipe: return ReplaceFault::Pipe;
    case platform::FileType::Other: return ReplaceFault::NotAFile;
    case platform::FileType::Regular: break;
  }
  // The rename puts a new file under one name only, so the other names would go on showing the old
  // text. This is asked before the read-only mark, so a file with both is reported for its links.
  if (facts.Names > 1) return ReplaceFault::HardLinks;
  return facts.ReadOnly ? ReplaceFault::ReadOnly : ReplaceFault::None;
}

// The temporary: the file's own name with a suffix, or, where the system finds that
// name too long (or refuses it for any other reason), a short one in the same
// folder. A name that another file has already is passed by, that file left alone.
int CreateBeside(Replacement& replacement) {
  // For input.txt the names tried are input.txt.roster-check-1.tmp, then -2 and so on to -100.
  // Only an error other than a taken name leads on to the short stem, roster-check-1.tmp; a
  // hundred taken names end the search with ErrorFileExists.
  int error = 0;
  for (bool shortName : {false, true}) {
    std::string stem = shortName ? platform::FolderPart(replacement.Replaced) + "roster-check-"
                                 : replacement.Replaced + ".roster-check-";
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
      replacement.Temporary = stem + std::to_string(attempt) + ".tmp";
      error = platform::CreateTemporary(replacement.Temporary.c_str(), &replacement.File);
      if (error != platform::ErrorFileExists) break;
    }
    if (error == 0 || error == platform::ErrorFileExists) break;
  }
  // The last name tried may belong to another file, and AbandonReplacement removes whatever
  // Temporary names, so it must be empty after a failure.
  if (error != 0) replacement.Temporary.clear();
  return error;
}

// Writes out what has gathered in Pending. A failed write gives up the temporary at once and
// leaves the fault in replacement, where the later calls find it.
void WritePending(Replacement& replacement) {
  if (replacement.Pending.empty() || ReplacementFailed(replacement)) return;
  int error = platform::WriteAll(replacement.File, replacement.Pending.data(),
                                 static_cast<std::uint32_t>(replacement.Pending.size()));
  replacement.Pending.clear();
  if (error == 0) return;
  AbandonReplacement(replacement);
  Refuse(replacement, ReplaceFault::WriteFailed, error);
}

}  // namespace

// Makes every check on the target before a temporary is made, so a refusal up to that point leaves
// nothing to remove. After true, the caller goes on with WriteReplacement and ends with
// CommitReplacement or AbandonReplacement.
bool BeginReplacement(Replacement& replacement, const std::string& target) {
  replacement = Replacement{.Target = target, .Replaced = target, .Temporary = {}};
  if (platform::IsDeviceName(target)) return Refuse(replacement, ReplaceFault::Device);
  // Replaced becomes the file that the links lead to, and the temporary and the rename go by it,
  // so a symbolic link stays a link and its file gets the new text.
  if (int error = platform::FollowLinks(target, &replacement.Replaced); error != 0)
    return Refuse(replacement, ReplaceFault::CannotWrite, error);
  platform::FileFacts facts;
  if (int error = platform::LookAtFile(replacement.Replaced.c_str(), &facts); error != 0)
    return Refuse(replacement, ReplaceFault::CannotWrite, error);
  replacement.Names = facts.Names;
  // The two names differ only when a link was followed, which is how Judge tells a dangling link
  // from a file that is simply not there yet.
  ReplaceFault fault = Judge(facts, replacement.Replaced != target);
  if (fault != ReplaceFault::None) return Refuse(replacement, fault);
  bool exists = facts.Type == platform::FileType::Regular;
  // A rename can need no more than the right to change the folder, so without this check a file
  // that the user may not write could still be replaced.
  if (int error = exists ? platform::WriteAccess(replacement.Replaced.c_str()) : 0; error != 0)
    return Refuse(replacement, ReplaceFault::CannotWrite, error);
  if (int error = CreateBeside(replacement); error != 0)
    return Refuse(replacement, ReplaceFault::CannotCreate, error);
  if (int error = platform::TakeOwnerAndPermissions(
          replacement.File, exists ? replacement.Replaced.c_str() : nullptr);
      error != 0) {
    AbandonReplacement(replacement);
    // With no old file there is no owner to keep, so the same failure is then told as one of
    // making the new file.
    return Refuse(replacement, exists ? ReplaceFault::OwnerNotKept : ReplaceFault::CannotCreate,
                  error);
  }
  return true;
}

// After a failure the bytes are dropped without a word, so a caller may write piece after piece
// and learn of the fault from the commit.
void WriteReplacement(Replacement& replacement, std::string_view bytes) {
  if (ReplacementFailed(replacement)) return;
  replacement.Pending.append(bytes);
  if (replacement.Pending.size() >= WriteSize) WritePending(replacement);
}

// Makes a temporary beside like, with its owner and permissions, for a file that will get a new
// name. As like itself is not replaced, it is not judged and its links are not followed. It ends
// with CommitReplacementAsNew.
bool BeginNewFile(Replacement& replacement, const std::string& like) {
  replacement = Replacement{.Target = like, .Replaced = like, .Temporary = {}};
  if (int error = CreateBeside(replacement); error != 0)
    return Refuse(replacement, ReplaceFault::CannotCreate, error);
  if (int error = platform::TakeOwnerAndPermissions(replacement.File, like.c_str()); error != 0) {
    AbandonReplacement(replacement);
    return Refuse(replacement, ReplaceFault::OwnerNotKept, error);
  }
  return true;
}

namespace {

// The new contents written out and on the disk, the temporary closed.
bool FinishTemporary(Replacement& replacement) {
  WritePending(replacement);
  if (ReplacementFailed(replacement)) return false;
  int error = platform::CommitFile(replacement.File);
  // The handle is marked as gone before the error is looked at, or AbandonReplacement would close
  // it a second time.
  replacement.File = platform::InvalidHandle;
  if (error == 0) return true;
  AbandonReplacement(replacement);
  return Refuse(replacement, ReplaceFault::WriteFailed, error);
}

}  // namespace

bool CommitReplacementAsNew(Replacement& replacement, const std::vector<std::string>& names) {
  if (!FinishTemporary(replacement)) return false;
  // Starting from this error makes an empty list of names end as NamesTaken.
  int error = platform::ErrorFileExists;
  for (const std::string& name : names) {
    error = platform::RenameWithoutReplacing(replacement.Temporary.c_str(), name.c_str());
    // Only a taken name leads on to the next one; with any other error the remaining names are not
    // tried.
    if (error == platform::ErrorFileExists) continue;
    if (error != 0) break;
    // Tells the caller which name was taken: KeepCopy reads it from Target.
    replacement.Target = replacement.Replaced = name;
    replacement.Temporary.clear();
    return true;
  }
  AbandonReplacement(replacement);
  return error == platform::ErrorFileExists
             ? Refuse(replacement, ReplaceFault::NamesTaken)
             : Refuse(replacement, ReplaceFault::CannotRename, error);
}

// Takes the place of Replaced, not of Target, which may be a link to it. The contents are written
// out and the file closed before the rename, so a failed write never reaches the old file.
bool CommitReplacement(Replacement& replacement) {
  if (!FinishTemporary(replacement)) return false;
  int error =
      platform::RenameTemporary(replacement.Temporary.c_str(), replacement.Replaced.c_str());
  if (error != 0) {
    AbandonReplacement(replacement);
    return Refuse(replacement, ReplaceFault::CannotRename, error);
  }
  replacement.Temporary.clear();
  return true;
}

// May be called twice, as the first call leaves no handle and no name behind. Fault and Error are
// not touched, so the reason for giving up is still there to report.
void AbandonReplacement(Replacement& replacement) {
  // Closed before it is removed, since Windows may refuse to delete a file that is still open.
  if (replacement.File != platform::InvalidHandle) platform::CloseFile(replacement.File);
  replacement.File = platform::InvalidHandle;
  if (!replacement.Temporary.empty()) {
    if (int error = platform::RemoveTemporary(replacement.Temporary.c_str()); error != 0) {
      // Kept apart because Temporary is cleared below, and ReplacementFindings still has to name
      // the file left behind.
      replacement.Leftover = replacement.Temporary;
      replacement.LeftoverError = error;
    }
  }
  replacement.Temporary.clear();
  replacement.Pending.clear();
}

namespace {

diagnostics::Message FaultText(const Replacement& replacement) {
  std::string why = platform::SystemMessage(replacement.Error);
  switch (replacement.Fault) {
    case ReplaceFault::None: break;
    case ReplaceFault::Directory: return Say(msg::TargetIsDirectory);
    case ReplaceFault::Device: return Say(msg::TargetIsDevice);
    case ReplaceFault::Pipe: return Say(msg::TargetIsPipe);
    case ReplaceFault::NotAFile: return Say(msg::TargetIsNoFile);
    case ReplaceFault::HardLinks: return Say(msg::HardLinks, replacement.Names);
    // Replaced is where the link leads, which is the name that does not exist.
    case ReplaceFault::DanglingLink: return Say(msg::DanglingLink, replacement.Replaced);
    case ReplaceFault::ReadOnly: return Say(msg::ReadOnly);
    case ReplaceFault::CannotWrite: return Say(msg::CannotWrite, why);
    case ReplaceFault::OwnerNotKept: return Say(msg::OwnerNotKept);
    case ReplaceFault::CannotCreate: return Say(msg::CannotCreate, why);
    case ReplaceFault::WriteFailed: return Say(msg::WriteFailed, why);
    case ReplaceFault::CannotRename: return Say(msg::CannotRename, why);
    case ReplaceFault::NamesTaken: return Say(msg::NamesTaken);
  }
  return {};
}

}  // namespace

std::vector<diagnostics::Finding> ReplacementFindings(const Replacement& replacement) {
  std::vector<diagnostics::Finding> findings;
  if (replacement.Fault != ReplaceFault::None)
    findings.push_back(diagnostics::FileError(FaultText(replacement)));
  if (replacement.Leftover.empty()) return findings;
  diagnostics::Message left = Say(msg::TemporaryLeft, replacement.Leftover,
                                  platform::SystemMessage(replacement.LeftoverError));
  // A temporary left behind is a note on the fault where there is one, and an error of its own
  // otherwise, as when the caller gave up a replacement that had no fault.
  if (findings.empty())
    findings.push_back(diagnostics::FileError(std::move(left)));
  else
    findings.back().Notes.push_back(diagnostics::FileNote(std::move(left)));
  return findings;
}

}  // namespace check::files
