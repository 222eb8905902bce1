// POSIX (Linux) implementation of the folder's names (folder_listing.h): names are
// bytes, as the system keeps them.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error_number.h"
#include "platform/folder_listing.h"

namespace platform {

// When the folder cannot be opened, entries keeps its old contents; when reading fails midway, it
// holds the names read so far beside the error.
int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return ErrorNumber(errno);
  entries->clear();
  int error = 0;
  for (;;) {
    // readdir answers null both at the end and on failure, and only errno tells them apart; a
    // failed fstatat in an earlier round may have left it set.
    errno = 0;
    const dirent* entry = readdir(listing);
    if (entry == nullptr) {
      error = errno == 0 ? 0 : ErrorNumber(errno);
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    bool isFolder = entry->d_type == DT_DIR;
    // Flags 0 make fstatat follow a link, so a link to a folder counts as one; a link that leads
    // nowhere fails here and stays listed as no folder.
    struct stat facts {};
    if ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
        fstatat(dirfd(listing), entry->d_name, &facts, 0) == 0)
      isFolder = S_ISDIR(facts.st_mode);
    entries->push_back({entry->d_name, isFolder});
  }
  closedir(listing);
  return error;
}

}  // namespace platform
