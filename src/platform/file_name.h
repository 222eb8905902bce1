// The file name at the end of a path, for both halves of the seam.
#pragma once

#include <cstddef>
#include <cstring>

namespace platform {

// Copies what follows the last separator of path (all of it when there is none) to
// name: at most size - 1 bytes and a terminating zero.
inline void CopyFileName(const char* path, char separator, char* name, std::size_t size) {
  const char* base = std::strrchr(path, separator);
  base = base ? base + 1 : path;
  std::size_t length = std::strlen(base);
  if (length >= size) length = size - 1;
  std::memcpy(name, base, length);
  name[length] = '\0';
}

}  // namespace platform
