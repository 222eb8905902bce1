// The scripted system behind roster-check's unit tests: roster-check's part of the
// seam (checker_system.h, named_files.h) over fake::System, whose Files are the disk.
// Each call of named_files.h that can fail fails where System::Faults says.

#include <set>
#include <string>
#include <vector>

#include "fake_system.h"

namespace platform {

using fake::Scripted;

namespace {

// The system of the test, which fake_system.cpp keeps.
fake::System& current = fake::Sys();

// Where a name leads: through its symbolic links, as the system follows them.
std::string Resolved(std::string name) {
  // The cap of 40 ends a loop of links: with a -> b -> a the walk stops on a after 40 steps
  // instead of running forever. The whole name is looked up each time, so a link standing for a
  // folder inside a longer path is not followed.
  for (int links = 0; links < 40 && current.Links.count(name) > 0; ++links)
    name = current.Links.at(name);
  return name;
}

}  // namespace

// checker_system.h

MissingStreams StartChecker() { return {}; }
void UseLanguageForSystemMessages(std::string_view) {}
std::string SystemMessage(int error) { return "system error " + std::to_string(error); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::string ProgramPath() { return current.ProgramPath; }

// A variable set to "" is found and gives true; for one that is not set, *value keeps what the
// caller had in it.
bool EnvironmentVariable(const char* name, std::string* value) {
  auto found = current.Environment.find(name);
  if (found == current.Environment.end()) return false;
  *value = found->second;
  return true;
}

bool CommandsAreForCmd() { return current.CommandsForCmd; }

std::string ParentProgramName() { return current.Parent; }

// *folder is overwritten in both cases, with "" when the test names no Documents folder.
int DocumentsFolder(std::string* folder) {
  *folder = current.Documents;
  return folder->empty() ? ErrorNotSupported : 0;
}

std::vector<std::string> ProgramFilesFolders() { return current.ProgramFiles; }

int ChangeFolder(const std::string& folder) {
  if (int error = Scripted("ChangeFolder"); error != 0) return error;
  current.CurrentFolder = folder;
  return 0;
}

// The return value says whether the program could be started, *exitCode how it ended. After a
// scripted fault nothing is recorded and *exitCode is left alone.
int RunProgram(const std::string& program, int* exitCode) {
  if (int error = Scripted("RunProgram"); error != 0) return error;
  current.ProgramsRun.push_back(program);
  *exitCode = current.ProgramExitCode;
  return 0;
}

// Handles 1 and 2 are never among the opened files, which count from 100, so text for standard
// output meets FailWriteAt and lands in OutputWrites, while "WriteAll" in Calls stays as it was.
int WriteText(StdStream which, const char* text, std::size_t size) {
  return WriteAll(which == StdStream::Error ? 2 : 1, text, static_cast<std::uint32_t>(size));
}

std::string UserInterfaceLanguage() { return ""; }
ConsoleFacts LookAtConsole() { return current.Console; }

// The end is reported by the call after the last line, not along with it: with Typed {"y"} the
// first call gives "y" and ended false, the second "" and ended true. An empty line typed thus
// differs from the end of input.
int ReadAnswer(std::string* line, bool* ended) {
  line->clear();
  *ended = current.Typed.empty();
  if (*ended) return 0;
  *line = current.Typed.front();
  current.Typed.erase(current.Typed.begin());
  return 0;
}

int OpenDocument(const char* name) {
  if (current.OpenError != 0) return current.OpenError;
  current.Opened.push_back(name);
  return 0;
}

// named_files.h

int OpenNamedFile(const char* name, Handle* file) {
  // The fault is asked for before the name is looked up, so the call is counted even for a missing
  // file. The handle carries the resolved name, which IsRegularFile later seeks in Special.
  if (int error = Scripted("OpenNamedFile"); error != 0) return error;
  return OpenForReading(Resolved(name).c_str(), file);
}

bool IsDirectory(const char* name) {
  auto found = current.Special.find(Resolved(name));
  return found != current.Special.end() && found->second == FileType::Directory;
}

// The slash stays, so that a file name can be appended as it is: "d/a.txt" gives "d/", and "a.txt"
// gives "".
std::string FolderPart(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

bool FileNamesIgnoreCase() { return false; }

bool IsDeviceName(const std::string& name) { return current.DeviceNames.count(name) > 0; }

// A file's identity is the name that its links lead to.
int LookAtFile(const char* name, FileFacts* facts) {
  *facts = {};
  if (int error = Scripted("LookAtFile"); error != 0) return error;
  std::string file = Resolved(name);
  auto special = current.Special.find(file);
  // Special is asked first, so a name that is in Files too, to give it bytes, keeps its special
  // type. A name in neither is no error: the result is 0 with the facts left at their defaults.
  if (special != current.Special.end())
    facts->Type = special->second;
  else if (current.Files.count(file) > 0)
    facts->Type = FileType::Regular;
  else
    return 0;
  facts->Id = {.Volume = 1, .Index = std::hash<std::string>{}(file)};
  facts->Names = facts->Type == FileType::Regular ? 1 : 0;
  facts->Runnable = facts->Type == FileType::Regular;
  return 0;
}

int FollowLinks(const std::string& name, std::string* file) {
  *file = Resolved(name);
  // *file is filled in even when the scripted fault makes the call fail.
  return Scripted("FollowLinks");
}

int WriteAccess(const char*) { return Scripted("WriteAccess"); }

void CatchInterruptions() {}

int CreateTemporary(const char* name, Handle* file) {
  if (int error = Scripted("CreateTemporary"); error != 0) return error;
  if (current.Files.count(name) > 0 || current.Special.count(name) > 0) return ErrorFileExists;
  current.Files[name] = "";
  // From here until a rename or RemoveTemporary clears it, EndAsPipeClosed erases this file.
  current.Interrupted = name;
  *file = fake::OpenWritten(name);
  return 0;
}

int TakeOwnerAndPermissions(Handle, const char*) { return Scripted("TakeOwnerAndPermissions"); }

// Closed whatever the flush answers, as the systems close it.
int CommitFile(Handle file) {
  // The answer is the scripted one alone; what CloseFile returns is not passed on.
  int error = Scripted("CommitFile");
  CloseFile(file);
  return error;
}

int RenameTemporary(const char* from, const char* to) {
  // On a fault the temporary file stays in Files and in Interrupted, so the caller still has it to
  // remove.
  if (int error = Scripted("RenameTemporary"); error != 0) return error;
  current.Files[to] = current.Files[from];
  current.Files.erase(from);
  current.Interrupted.clear();
  return 0;
}

int RenameWithoutReplacing(const char* from, const char* to) {
  if (int error = Scripted("RenameWithoutReplacing"); error != 0) return error;
  // A link occupies its name even when its target does not exist, so Links is searched for the
  // name itself, unresolved.
  if (current.Files.count(to) > 0 || current.Special.count(to) > 0 || current.Links.count(to) > 0)
    return ErrorFileExists;
  current.Files[to] = current.Files[from];
  current.Files.erase(from);
  // Unlike RenameTemporary, this may move a file other than the temporary one, whose name must
  // then stay in Interrupted.
  if (current.Interrupted == from) current.Interrupted.clear();
  return 0;
}

int RemoveTemporary(const char* name) {
  // Cleared ahead of the fault: after a failed removal the file remains in Files, and
  // EndAsPipeClosed no longer erases it.
  current.Interrupted.clear();
  if (int error = Scripted("RemoveTemporary"); error != 0) return error;
  current.Files.erase(name);
  return 0;
}

void EndAsPipeClosed(int status) {
  if (!current.Interrupted.empty()) current.Files.erase(current.Interrupted);
  current.Interrupted.clear();
  throw fake::Exit{status};
}

// A name of Special read as a file is a pipe or a device: read through once.
bool IsRegularFile(Handle file) { return current.Special.count(fake::NameOf(file)) == 0; }

int RewindFile(Handle file) {
  if (int error = Scripted("RewindFile"); error != 0) return error;
  fake::Rewind(file);
  return 0;
}

int CreateScratchFile(Handle* file) {
  if (int error = Scripted("CreateScratchFile"); error != 0) return error;
  // The name is fixed, so a second scratch file empties the first one's bytes.
  current.Files["(scratch)"] = "";
  *file = fake::OpenWritten("(scratch)");
  return 0;
}

// The names of Files, Special and Links in the folder, one level deep: a name with a
// slash further on is a folder's, and so is a Special directory.
int ListFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  if (int error = Scripted("ListFolder"); error != 0) return error;
  std::set<std::string> names, folders;
  auto take = [&](const std::string& path) {
    // The folder is a plain prefix with its slash, as FolderPart gives it. For "d/", the path
    // "d/a.txt" puts "a.txt" in names and "d/sub/b.txt" puts "sub" in folders; "" matches every
    // path.
    if (!path.starts_with(folder)) return;
    std::string rest = path.substr(folder.size());
    std::size_t next = rest.find('/');
    (next == std::string::npos ? names : folders).insert(rest.substr(0, next));
  };
  for (const auto& [path, bytes] : current.Files) take(path);
  for (const auto& [path, type] : current.Special) {
    take(path);
    // take has just put a directory directly in the folder among names; adding it to folders too
    // lets the last loop drop it there, so that it is listed once, as a folder.
    if (type == FileType::Directory && path.starts_with(folder))
      folders.insert(path.substr(folder.size()));
  }
  for (const auto& [path, target] : current.Links) take(path);
  entries->clear();
  for (const std::string& entry : folders) entries->push_back({entry, true});
  for (const std::string& entry : names)
    if (folders.count(entry) == 0) entries->push_back({entry, false});
  return 0;
}

}  // namespace platform
