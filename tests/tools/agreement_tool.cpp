// roster_agreement_tool PATH...: for every file under the paths, each taken as an
// input.txt, roster-check's verdict against roster's own reader (see agreement.h).
// Prints how many files agree and each one that does not; exits 1 if any.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "agreement.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> FilesUnder(const char* path) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(path)) return {path};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: roster_agreement_tool PATH...\n");
    return 2;
  }
  std::uint64_t files = 0, stopping = 0, differing = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& path : FilesUnder(argv[i])) {
      std::string bytes = ReadWhole(path);
      ++files;
      stopping += agreement::RosterVerdict(bytes).Stops;
      std::string difference = agreement::Disagreement(bytes);
      if (difference.empty()) continue;
      if (++differing <= 10) std::printf("%s: %s\n", path.string().c_str(), difference.c_str());
    }
  }
  std::printf("%llu files, %llu of them stop roster; %llu agree, %llu differ\n",
              static_cast<unsigned long long>(files), static_cast<unsigned long long>(stopping),
              static_cast<unsigned long long>(files - differing),
              static_cast<unsigned long long>(differing));
  return differing == 0 ? 0 : 1;
}
