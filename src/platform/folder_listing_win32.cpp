// Windows implementation of the folder's names (folder_listing.h): the wide names
// that the system keeps, in UTF-8.

#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/win32_calls.h"
#include "platform/win32_text.h"

namespace platform {

using win32::Utf8;
using win32::Wide;

int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(Wide((folder + "*").c_str()).c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  entries->clear();
  if (search == INVALID_HANDLE_VALUE) {
    int error = win32::LastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;  // a folder that holds nothing
  }
  int error = 0;
  do {
    std::wstring entry = found.cFileName;
    if (entry == L"." || entry == L"..") continue;
    entries->push_back(
        {Utf8(entry.c_str()), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(search, &found));
  if (DWORD last = GetLastError(); last != ERROR_NO_MORE_FILES) error = static_cast<int>(last);
  FindClose(search);
  return error;
}

}  // namespace platform
