// The texts of files/: why a file cannot be read or replaced, and which file was meant
// when it is missing, each message declared once with the kinds of its arguments. The
// system's own words for an error come as a text.
#pragma once

#include "check/diagnostics/message.h"

namespace check::files::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::EnglishPlural;
using diagnostics::Pattern;
using diagnostics::Plural;

// The file that roster-check is asked about, which roster would read.
inline constexpr Pattern<Quote> NoSuchFile = English("there is no such file; roster stops with %s");
inline constexpr Pattern<Quote> DirectoryToCheck =
    English("it is a directory, not a file; roster stops with %s");
inline constexpr Pattern<Quote> CannotOpen = English("it cannot be opened; roster stops with %s");
inline constexpr Pattern<Text> NoScratchFile = English(
    "it cannot be read a second time, and no scratch file can be made to keep its "
    "bytes: %s");
inline constexpr Pattern<Number> PipeTooLong = English(
    "the file cannot be read a second time, as roster-check reads it to tell what it is "
    "and then to judge it: roster-check keeps at most %d MiB of a pipe, and this one "
    "holds more; save its text to a file and check that file");
inline constexpr Pattern<> DeviceToCheck =
    English("it is a device, not a file; roster-check judges files and pipes only");
inline constexpr Pattern<Quote> CloseFailed =
    English("closing the file failed; roster stops with %s");

// The file that was probably meant when the one named is missing: the name found in its
// folder, as it stands there, and the name given.
inline constexpr Pattern<Quote, Text> MeantOtherCase = English(
    "the folder holds %1$s, whose name differs only in capital letters, which this system "
    "tells apart: rename it to %2$s");
inline constexpr Pattern<Quote, Text> MeantSpaces =
    English("the folder holds %1$s, whose name has a space at its start or end: rename it to %2$s");
inline constexpr Pattern<Quote, Text> MeantHiddenExtension = English(
    "the folder holds %1$s, which Explorer shows as %2$s while it hides the extensions of "
    "files: rename it to %2$s");
inline constexpr Pattern<Quote, Text> MeantNoExtension =
    English("the folder holds %1$s, without the extension .txt: rename it to %2$s");
inline constexpr Pattern<> ShowExtensions = English(
    "to see the extensions of files in Explorer: in Windows 10, \"View\" > \"File name "
    "extensions\"; in Windows 11, \"View\" > \"Show\" > \"File name extensions\"");
// The same, and the command that makes the file named of the table.
inline constexpr Pattern<Quote, Text, Command> MeantTable =
    English("the folder holds %1$s, a table saved as CSV: make %2$s from it with: %3$s");
inline constexpr Pattern<Quote, Text, Command> MeantWorkbook =
    English("the folder holds %1$s, a spreadsheet: make %2$s from it with: %3$s");

// The source of a command that writes a file.
inline constexpr Pattern<> NoSuchSource = English("there is no such file");
inline constexpr Pattern<> SourceIsDirectory = English("it is a directory, not a file");
inline constexpr Pattern<Text> CannotRead = English("it cannot be read: %s");
inline constexpr Pattern<Text> ReadingFailed = English("reading it failed: %s");
inline constexpr Pattern<> TargetIsSource =
    English("the new file would replace the one that it is made from; name another target");

// A file renamed to a new name.
inline constexpr Pattern<Text> NewNameTaken =
    English("a file named %s is there already; nothing is renamed");
inline constexpr Pattern<Text, Text> CannotRenameIt = English("it cannot be renamed to %1$s: %2$s");

// roster's list saved for paper, of a roster that roster stops on after all.
inline constexpr Pattern<> ListNotMade =
    English("roster stops on the file, so it prints no list; check it again");

// The target, which is replaced whole or not at all.
// A table that the export would make where a file is already: the person may keep it.
inline constexpr Pattern<> TargetIsThere = English(
    "the file is there already, and the table made would replace it; name another "
    "file, or add --replace to replace it");
inline constexpr Pattern<> TargetIsDirectory =
    English("it is a directory, not a file; nothing is written into it");
inline constexpr Pattern<> TargetIsDevice =
    English("it is a device, not a file; nothing is written to it");
inline constexpr Pattern<> TargetIsPipe =
    English("it is a pipe (FIFO), not a file; nothing is written to it");
inline constexpr Pattern<> TargetIsNoFile =
    English("it is not a regular file; nothing is written to it");
inline constexpr Plural<1, Number> HardLinks = EnglishPlural(
    "the file has %d name (hard link); a new file would take this name alone, and "
    "the others would keep the old text: write into a file of its own instead",
    "the file has %d names (hard links); a new file would take this name alone, "
    "and the others would keep the old text: write into a file of its own instead");
inline constexpr Pattern<Text> DanglingLink =
    English("it is a symbolic link to %s, which does not exist; nothing is written");
inline constexpr Pattern<> ReadOnly =
    English("the file is read-only; clear its read-only attribute to replace it");
inline constexpr Pattern<Text> CannotWrite = English("it cannot be written: %s");
inline constexpr Pattern<> OwnerNotKept = English(
    "the file belongs to another user or group, which a new file in its place could "
    "not keep; it is left as it is");
inline constexpr Pattern<Text> CannotCreate = English("no new file can be made in its folder: %s");
inline constexpr Pattern<Text> WriteFailed = English("writing it failed: %s");
inline constexpr Pattern<Text> CannotRename = English("the new file cannot take its place: %s");
inline constexpr Pattern<> NamesTaken =
    English("every name that a copy of it would take is taken already; nothing is written");
// The temporary that a replacement given up could not remove, named for the user to
// delete.
inline constexpr Pattern<Text, Text> TemporaryLeft =
    English("the temporary file %1$s cannot be removed: %2$s; delete it");

}  // namespace check::files::msg
