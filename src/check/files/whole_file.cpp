// The whole file, a block at a time; a pipe whose writer has gone ends it.

#include "check/files/whole_file.h"

#include "platform/named_files.h"
#include "platform/platform.h"

namespace check::files {

namespace {

constexpr std::uint32_t BlockSize = std::uint32_t{64} << 10;

}  // namespace

int ReadWholeFile(const std::string& name, std::string& bytes) {
  platform::Handle file = platform::InvalidHandle;
  if (int error = platform::OpenNamedFile(name.c_str(), &file); error != 0) return error;
  std::string block(BlockSize, '\0');
  int error = 0;
  for (;;) {
    std::uint32_t got = 0;
    error = platform::ReadBlock(file, block.data(), BlockSize, &got);
    if (error == platform::ErrorBrokenPipe) error = 0;
    if (error != 0 || got == 0) break;
    bytes.append(block.data(), got);
  }
  platform::CloseFile(file);
  return error;
}

}  // namespace check::files
