// roster_reference_tool DIR: for every DIR/NAME/input.txt, writes what a run of
// roster there must give: DIR/NAME/expected.out (standard output, every byte) and
// DIR/NAME/expected.code (the exit code, 0 or 1 for a malformed number). One run
// serves a whole batch, so that under an emulator it starts once.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "reference/reference.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: roster_reference_tool DIR\n");
    return 2;
  }
  int rosters = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::filesystem::path input = entry.path() / "input.txt";
    if (!std::filesystem::is_regular_file(input)) continue;
    reference::Run run = reference::RunRoster(ReadWhole(input));
    WriteWhole(entry.path() / "expected.out", run.Output);
    WriteWhole(entry.path() / "expected.code", run.BadNumber ? "1\n" : "0\n");
    ++rosters;
  }
  std::printf("%d rosters\n", rosters);
  return 0;
}
