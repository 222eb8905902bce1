// Replacing a file whole or not at all. The new contents go into a temporary file
// beside the file that is replaced, which takes that file's place by one rename once
// it is complete and on the disk; until then the old file is as it was, and a
// failure or an interruption (Ctrl-C) leaves no temporary behind. A target that may
// not be replaced so is refused before anything is written:
// - a symbolic link: the file it names is replaced, and the link stays a link; a link
//   that leads nowhere is refused;
// - a directory, a device, a pipe: refused, since a regular file would take its place;
//   so is a name that the system keeps for a device (CON, NUL, COM1 on Windows);
// - a file with more than one name (hard links): refused, since the new file would
//   have this name alone and the others would keep the old text;
// - a file that the user may not write (its permissions, a read-only file system, the
//   Windows read-only attribute): refused, as a write would be;
// - a file whose owner or group the new one cannot keep (POSIX): refused.
// The new file keeps the old one's permissions (POSIX) or takes its folder's (Windows).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/diagnostics/finding.h"
#include "platform/platform.h"

namespace check::files {

enum class ReplaceFault {
  None,
  Directory,
  Device,
  Pipe,
  NotAFile,      // a socket or another kind of special file
  HardLinks,     // Names gives how many
  DanglingLink,  // Replaced is where it leads
  ReadOnly,
  CannotWrite,   // Error says why
  OwnerNotKept,  // the owner or the group of the old file
  CannotCreate,  // no temporary beside it; Error says why
  WriteFailed,   // Error says why
  CannotRename,  // Error says why
  NamesTaken,    // a new file's names are all taken (CommitReplacementAsNew)
};

struct Replacement {
  std::string Target;     // as the user named it: the name that messages give
  std::string Replaced;   // the file whose place the new one takes: Target, or where it leads
  std::string Temporary;  // beside Replaced, while it is being written
  platform::Handle File = platform::InvalidHandle;
  std::string Pending{};  // bytes not yet written, written out in large pieces
  ReplaceFault Fault = ReplaceFault::None;
  int Error = 0;  // the system's error number of the fault, where it has one
  std::uint64_t Names = 0;
  // A temporary that the system would not remove, and why: the one file that a
  // failure can leave behind, which the findings name.
  std::string Leftover{};
  int LeftoverError = 0;
};

// Checks that target may be replaced, and opens the temporary beside it. False, with
// the fault set and nothing made, when it may not.
bool BeginReplacement(Replacement& replacement, const std::string& target);

// Adds bytes to the new contents. After a failed write, which sets the fault, the
// temporary is gone and every later call does nothing.
void WriteReplacement(Replacement& replacement, std::string_view bytes);

inline bool ReplacementFailed(const Replacement& replacement) {
  return replacement.Fault != ReplaceFault::None;
}

// Puts the new contents in the old file's place. False, with the fault set, when
// that fails; the temporary is gone then and the old file as it was.
bool CommitReplacement(Replacement& replacement);

// A new file of its own beside the file like, which keeps that file's permissions
// (POSIX) and is named once it is whole (CommitReplacementAsNew): the temporary is
// opened beside like, and nothing is judged of like itself. False, with the fault
// set and nothing made, when no temporary can be made.
bool BeginNewFile(Replacement& replacement, const std::string& like);

// Puts the new contents under the first of names that no file has yet (each taken
// name is passed by, its file left alone) and sets Target and Replaced to it. False,
// with the fault set, when that fails; the temporary is gone then, and no file is
// changed.
bool CommitReplacementAsNew(Replacement& replacement, const std::vector<std::string>& names);

// Gives up: the temporary is removed, the old file stays as it was.
void AbandonReplacement(Replacement& replacement);

// What the user is told of the target: the fault, in the user's language and the
// system's words, naming the target, never the temporary; and a temporary left
// behind, which the user is asked to delete. None when all went well.
std::vector<diagnostics::Finding> ReplacementFindings(const Replacement& replacement);

}  // namespace check::files
