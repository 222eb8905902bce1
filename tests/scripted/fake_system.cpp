// The scripted system behind the unit tests: the platform seam over fake::System.
// Handles: 0, 1 and 2 are the standard streams; opened files count up from 100.

#include "fake_system.h"

#include <cstdlib>
#include <cstring>

#include "roster/output.h"
#include "support/heap.h"
#include "support/io_code.h"

namespace fake {
namespace {

System current;

// A file opened for reading holds its bytes as they were at the open; one opened
// for writing (OpenWritten) reads and writes Files[Name].
struct OpenFile {
  std::string Content;
  std::size_t Position = 0;
  std::string Name{};
  bool Written = false;
};

std::map<platform::Handle, OpenFile> open;
platform::Handle nextHandle = 100;
std::size_t inputPosition = 0;

// The blocks of memory handed out and not given back, by address, with their sizes.
// Never destroyed, so that they stay reachable until the process ends, as the
// system's regions are.
std::map<void*, std::size_t>& Taken() {
  static auto* taken = new std::map<void*, std::size_t>;
  return *taken;
}

}  // namespace

System& Sys() { return current; }

void Reset() {
  current = System{};
  open.clear();
  inputPosition = 0;
  IoCode = 0;
  StandardOutput() = OutputStream{};
  ResetHeap();
  for (auto& [block, size] : Taken()) std::free(block);
  Taken().clear();
}

std::string Output() {
  std::string all;
  for (const std::string& write : current.OutputWrites) all += write;
  return all;
}

std::size_t Delivered(platform::Handle file) { return open.at(file).Position; }

platform::Handle OpenWritten(const std::string& name) {
  platform::Handle file = nextHandle++;
  open[file] = {.Content = {}, .Position = 0, .Name = name, .Written = true};
  return file;
}

void Rewind(platform::Handle file) { open.at(file).Position = 0; }

std::string NameOf(platform::Handle file) {
  auto found = open.find(file);
  return found == open.end() ? "" : found->second.Name;
}

int Scripted(const char* call) {
  int made = ++current.Calls[call];
  for (const System::Fault& fault : current.Faults)
    if (fault.Call == call && (fault.At == made || fault.At == 0)) return fault.Error;
  return 0;
}

}  // namespace fake

namespace platform {

using fake::current;

void StartProcess() {}
void SetConsoleCodePages(unsigned codePage) { current.CodePage = static_cast<int>(codePage); }

int OpenForReading(const char* name, Handle* file) {
  auto error = current.OpenErrors.find(name);
  if (error != current.OpenErrors.end()) return error->second;
  auto found = current.Files.find(name);
  if (found == current.Files.end()) return ErrorFileNotFound;
  *file = fake::nextHandle++;
  fake::open[*file] = {.Content = found->second, .Position = 0, .Name = name};
  return 0;
}

int ReadBlock(Handle file, void* buffer, std::uint32_t size, std::uint32_t* got) {
  *got = 0;
  if (++current.Reads == current.FailReadAt) return current.ReadError;
  const std::string* content = &current.StandardInput;
  std::size_t* position = &fake::inputPosition;
  if (file != 0) {
    fake::OpenFile& f = fake::open.at(file);
    content = f.Written ? &current.Files[f.Name] : &f.Content;
    position = &f.Position;
  }
  std::size_t n = content->size() - *position;
  if (n > size) n = size;
  if (n > current.ReadLimit) n = current.ReadLimit;
  std::memcpy(buffer, content->data() + *position, n);
  *position += n;
  *got = static_cast<std::uint32_t>(n);
  return 0;
}

int WriteAll(Handle file, const void* bytes, std::uint32_t size) {
  std::string text(static_cast<const char*>(bytes), size);
  if (auto found = fake::open.find(file); found != fake::open.end() && found->second.Written) {
    if (int error = fake::Scripted("WriteAll"); error != 0) return error;
    current.Files[found->second.Name] += text;
    return 0;
  }
  if (file == 2) {
    current.ErrorOutput += text;
    return 0;
  }
  if (static_cast<int>(current.OutputWrites.size()) + 1 == current.FailWriteAt) {
    current.FailWriteAt = 0;
    current.OutputWrites.push_back("");  // the attempt, whose bytes are lost
    return current.WriteError;
  }
  current.OutputWrites.push_back(text);
  return 0;
}

int CloseFile(Handle file) {
  current.Closed.push_back(file);
  return current.CloseError;
}

Handle StandardHandle(StdStream which) {
  if (which == StdStream::Input) return current.NoStandardInput ? InvalidHandle : 0;
  if (which == StdStream::Output) return current.NoStandardOutput ? InvalidHandle : 1;
  return 2;
}

FileKind KindOfFile(Handle) { return current.OutputKind; }

void OfferFailureToSystem() {}
void ConvertToOem(char*) {}

std::uintptr_t ModuleOffset(const void* address) {
  return reinterpret_cast<std::uintptr_t>(address);
}

void ModuleFileName(const void*, char* name, std::size_t size) {
  std::strncpy(name, "unit.exe", size - 1);
  name[size - 1] = '\0';
}

void* TakeMemory(std::size_t size) {
  if (size > current.MemoryLeft) return nullptr;
  current.MemoryLeft -= size;
  current.MemoryTaken.push_back(size);
  void* block = std::malloc(size);
  fake::Taken()[block] = size;
  return block;
}

// A block given back must be one handed out, with the size it was asked for.
void GiveBackMemory(void* block, std::size_t size) {
  auto found = fake::Taken().find(block);
  if (found == fake::Taken().end() || found->second != size) std::abort();
  fake::Taken().erase(found);
  std::free(block);
  current.MemoryLeft += size;
}

void ExitProcess(int code) { throw fake::Exit{code}; }

}  // namespace platform
