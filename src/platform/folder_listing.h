// The names in a folder, for the file that a person meant when the name she gave
// names none: which of them is hers is decided above the seam (check/files/). One
// verb; folder_listing_posix.cpp and folder_listing_win32.cpp implement it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
  std::string Name;     // in UTF-8 on Windows, the bytes of the name on POSIX
  bool Folder = false;  // a folder, a link to one included
};

// The entries of a folder, named as named_files.h's FolderPart gives it ("" for the
// current folder), without "." and "..", in no set order. Answers 0 or the system's
// error number, as platform.h's calls do.
int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries);

}  // namespace platform
