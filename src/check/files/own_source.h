// Whether a command that makes one file from another would write over the file that
// it reads: the one check of it, which every table command makes before it writes.
#pragma once

#include <string>

namespace check::files {

// Whether target names the very file that source names, told by the system's
// identity of the file (its device and inode; on Windows its volume and file index),
// whatever the spelling of either name: ./ or a folder's name in front, a full name,
// another case on Windows, a link of either kind, a \\?\ form. False when either
// names no regular file, or cannot be looked at: a target that is not there yet is
// no file that anything is read from.
bool IsOwnSource(const std::string& source, const std::string& target);

}  // namespace check::files
