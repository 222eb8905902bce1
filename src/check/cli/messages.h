// The texts of cli/: the help, the command line's faults, the last line of each
// command that writes a file, what is said when the output is lost, and the lines of
// a window of its own. Siblings give their arguments in the same order: the file,
// the count, the target.
#pragma once

#include "check/diagnostics/message.h"

namespace check::cli::msg {

using namespace diagnostics::kinds;
using diagnostics::English;
using diagnostics::EnglishPlural;
using diagnostics::Pattern;
using diagnostics::Plural;

// The usage and what each command and option does.
inline constexpr Pattern<> Help = English(
    "Usage: roster-check [--all] [FILE]\n"
    "       roster-check --to-cp1251 SOURCE TARGET\n"
    "       roster-check --from-table TABLE TARGET\n"
    "       roster-check --to-csv [--replace] SOURCE TABLE\n"
    "\n"
    "Tells what roster will make of FILE (input.txt when none is given). It reads\n"
    "the file exactly as roster reads input.txt and prints one line per finding,\n"
    "  FILE:LINE:COLUMN: error: TEXT      roster would stop here\n"
    "  FILE:LINE:COLUMN: warning: TEXT    roster reads on, but not as meant\n"
    "then a summary: FILE: N students, E errors, W warnings, where N is the number\n"
    "that roster prints in its count line for the file as it is, or where roster\n"
    "stops. Lines and columns count from 1, columns in characters. A file that\n"
    "roster would show garbled, in UTF-8 or UTF-16 (or UTF-8 read as Windows-1251\n"
    "and saved again), is an error: the summary gives roster's N with garbled\n"
    "letters, then what roster prints once the file is converted, and the other\n"
    "findings are what roster makes of the converted text. A table, or a file\n"
    "that is no text (a workbook, a document, a PDF, a zip), is one error.\n"
    "\n"
    "Exit status: 0 when roster reads the file as meant, without a failure, with\n"
    "or without warnings; 1 when roster would stop on it or misread it as a whole,\n"
    "or it cannot be read; 2 for a wrong command line; 3 when standard output\n"
    "cannot be written. So \"roster-check && roster\" runs roster only when it\n"
    "will neither fail nor show garbage.\n"
    "\n"
    "  --to-cp1251 SOURCE TARGET   convert SOURCE, UTF-8 text with or without a\n"
    "                              byte-order mark or UTF-16 text with its mark,\n"
    "                              into TARGET in Windows-1251, keeping its line\n"
    "                              ends. A character that Windows-1251 lacks is\n"
    "                              refused with its line and column, and nothing\n"
    "                              is written. UTF-8 text read as Windows-1251 and\n"
    "                              saved again is converted back. TARGET is\n"
    "                              replaced whole or not at all; it may be SOURCE.\n"
    "  --from-table TABLE TARGET   make TARGET, a roster file such as input.txt,\n"
    "                              from TABLE, an Excel workbook (.xlsx), an\n"
    "                              OpenDocument spreadsheet (.ods) or a table saved\n"
    "                              as CSV, told by its content: one student a row,\n"
    "                              the columns found by their header in any order\n"
    "                              (the surname, first name and patronymic, or the\n"
    "                              full name in one; course; group; five grades),\n"
    "                              the others skipped; without a header, 10\n"
    "                              columns or 8, behind a column of numbers or not.\n"
    "                              Every cell is checked first; with any problem,\n"
    "                              each is named by its cell (\"D7\", \"Sheet1!D7\")\n"
    "                              and nothing is written. --from-csv is another\n"
    "                              name for it.\n"
    "  --to-csv SOURCE TABLE       make TABLE, a CSV file that a spreadsheet opens\n"
    "                              by a double click, from SOURCE, a roster file.\n"
    "                              A file TABLE that is there already is replaced\n"
    "                              only with --replace.\n"
    "                              These three: exit status 0 when TARGET or TABLE\n"
    "                              was written, 1 when not.\n"
    "  --all                       show every finding: without it, a kind of finding\n"
    "                              that repeats is shown 10 times, then counted\n"
    "  --guide                     open the user guide, in the language of these\n"
    "                              texts, in the browser (elsewhere than on\n"
    "                              Windows: show where it is installed)\n"
    "  --help                      show this help\n"
    "  --version                   show the version");

// WaitForALine drops what it reads, so here, unlike at an offer, letters typed before Enter make
// no difference.
inline constexpr Pattern<> PressEnter = English("Press Enter to close this window.");
// The advice holds beside other arguments too, as Parse skips its rules on combinations once it
// has taken --help as an option.
inline constexpr Pattern<> TryHelp = English("Try 'roster-check --help' for more information.");
// A file name, not a sentence: ShowGuide joins the words to the documents' folder, so a
// translation must name a page installed there. With the program in PREFIX/bin/, the English page
// is PREFIX/share/doc/roster/user-guide.html; where commands are for cmd, it lies beside the
// program.
inline constexpr Pattern<> GuidePage = English("user-guide.html");
// The path first, then the system's reason. ShowGuide uses the reason for a file not found when
// the program cannot tell where it lies.
inline constexpr Pattern<Text, Text> GuideCannotOpen =
    English("roster-check: the user guide %s cannot be opened: %s");

// What is wrong with the command line.
inline constexpr Pattern<Text> UnknownOption = English("unknown option '%s'");
// Parse tests this rule first: "--guide --to-csv a" gets this text, not ToCsvOperands.
inline constexpr Pattern<> GuideAlone = English("--guide takes nothing else");
// Tested before the operands are counted, since their number means little until one command is
// settled. --from-table and --from-csv set the same flag, so the two together do not count as two
// commands.
inline constexpr Pattern<> OneCommand =
    English("one of --to-cp1251, --from-table and --to-csv at a time");
// Also what --run-roster --replace and --find-table --replace get, because the rules of those two
// options do not look at Replace.
inline constexpr Pattern<> ReplaceWithToCsv = English("--replace goes with --to-csv alone");
// The option as it was typed: --from-table, or --from-csv, another name for it.
inline constexpr Pattern<Text> FromTableOperands = English("%s takes a TABLE and a TARGET");
// Exactly two operands, the source first; one or three give this line alike.
inline constexpr Pattern<> ToCsvOperands = English("--to-csv takes a SOURCE and a TABLE");
inline constexpr Pattern<> ToCp1251Operands = English("--to-cp1251 takes a SOURCE and a TARGET");
// For a plain check, where no operand is right as well: input.txt is read then. Two operands
// without a converter or table command give this line.
inline constexpr Pattern<> OneFile = English("one FILE at most");
// --find-table beside --run-roster is refused with this text and not with FindTableAlone, as Parse
// tests this rule earlier. --documents and --all may accompany --run-roster.
inline constexpr Pattern<> RunRosterAlone =
    English("--run-roster checks input.txt and takes no FILE and no other command");
inline constexpr Pattern<> FindTableAlone = English(
    "--find-table checks the table that input.txt is to be made from and takes no FILE and no "
    "other command");

// The last line of a command.
inline constexpr Pattern<Text, Text> Converted = English("%1$s: converted to Windows-1251 in %2$s");
// Convert chooses this one when both Written and Undone are set; Undone without Written still ends
// in one of the two texts below.
inline constexpr Pattern<Text, Text> ConvertedBack = English(
    "%1$s: the UTF-8 text read as Windows-1251 is put back and converted to "
    "Windows-1251 in %2$s");
// Chosen when the target is there after the failed attempt. The count of errors picks the form: 1
// gives "1 error", 3 gives "3 errors".
inline constexpr Plural<2, Text, Number, Text> NotConvertedTargetKept =
    EnglishPlural("%1$s: not converted, %2$d error; %3$s is left as it was",
                  "%1$s: not converted, %2$d errors; %3$s is left as it was");
// Convert picks between this text and NotConvertedTargetKept inside one Say call, so the two must
// keep the same type and the same order of arguments.
inline constexpr Plural<2, Text, Number, Text> NotConvertedNoTarget =
    EnglishPlural("%1$s: not converted, %2$d error; %3$s is not created",
                  "%1$s: not converted, %2$d errors; %3$s is not created");
// The count here is of students, though it stands where the two texts below have their count of
// errors.
inline constexpr Plural<2, Text, Number, Text> Written =
    EnglishPlural("%1$s: %2$d student written to %3$s", "%1$s: %2$d students written to %3$s");
inline constexpr Plural<2, Text, Number, Text> NothingWrittenTargetKept =
    EnglishPlural("%1$s: nothing written, %2$d error; %3$s is left as it was",
                  "%1$s: nothing written, %2$d errors; %3$s is left as it was");
// Bound to NothingWrittenTargetKept as the converter's pair is: Table chooses one of them inside a
// single Say.
inline constexpr Plural<2, Text, Number, Text> NothingWrittenNoTarget =
    EnglishPlural("%1$s: nothing written, %2$d error; %3$s is not created",
                  "%1$s: nothing written, %2$d errors; %3$s is not created");
// The finding that Convert and Table put on the source when memory runs out. They then set the
// count of errors to 1, so the last line agrees with what was printed.
inline constexpr Pattern<> OutOfMemory = English("out of memory");
// The check's own finding when memory runs out. CheckAndSee passes the same quoted message here
// and to StopsForMemory, so both lines name the same failure of roster.
inline constexpr Pattern<Quote> OutOfMemoryStops =
    English("out of memory; roster stops with %s too");
// Stands in for the summary, which needs a result that the interrupted check did not return; hence
// it gives no counts.
inline constexpr Pattern<Text, Quote> StopsForMemory = English("%1$s: roster stops with %2$s");

// The standard output lost.
inline constexpr Pattern<> OutputMissing = English("roster-check: standard output is missing");
inline constexpr Pattern<Text> OutputCannotBeWritten =
    English("roster-check: standard output cannot be written: %s");
// Losing the output does not undo the file, so the user is told of it apart from the failure.
// Outcome keeps Wrote beside Status for the same distinction.
inline constexpr Pattern<Text> WrittenAllTheSame =
    English("roster-check: %s was written all the same");

// The Start menu's entries: the Documents folder, and roster run beside this program.
inline constexpr Pattern<Text> NoDocuments =
    English("roster-check: the Documents folder cannot be found: %s");
// RunRosterBeside gives the path it tried and the system's reason, then returns 1. The path
// follows this program's own name: roster-check.exe gives roster.exe, while a name that does not
// begin with roster-check gives plain roster.
inline constexpr Pattern<Text, Text> RosterNotStarted =
    English("roster-check: %1$s cannot be started: %2$s");
// The entry that makes input.txt from a table, when it finds no one table to take.
inline constexpr Pattern<> NoTableInDocuments = English(
    "Your Documents folder holds no table: save the table there (as CSV, .xlsx or .ods) and "
    "choose Make input.txt from a table in the Start menu again.");
// Renaming converts nothing, so the ending must fit the table's kind. The menu entry is named here
// as in NoTableInDocuments; a change of its name touches both.
inline constexpr Pattern<> TablesInDocuments = English(
    "Your Documents folder holds more than one table: rename the one to make input.txt from "
    "to input.csv, input.xlsx or input.ods, as its kind is, and choose Make input.txt from a "
    "table in the Start menu again.");

// A window of its own. Each offer is one line: what Enter does, and that closing the
// window changes nothing.
inline constexpr Pattern<Text, Text> OfferConvertHere = English(
    "Press Enter to convert %1$s to Windows-1251; its present text is kept in %2$s. "
    "To change nothing, close this window.");
// For a folder where input.txt would be new, so no kept copy is named. As at every offer read by
// Ask, a line of spaces or tabs counts as Enter alone, while "n" or an ended input means no.
inline constexpr Pattern<Text, Text> OfferConvertInto = English(
    "Press Enter to convert %1$s to Windows-1251 into a new input.txt in the folder %2$s. "
    "To change nothing, close this window.");
// The third argument is where the old text goes. The line promises that copy, so it has to exist
// before input.txt is replaced.
inline constexpr Pattern<Text, Text, Text> OfferConvertReplacing = English(
    "Press Enter to convert %1$s to Windows-1251 into input.txt in the folder %2$s; the present "
    "text of that input.txt is kept in %3$s. To change nothing, close this window.");
// The order is part of the promise: the table is renamed first, which frees its old name, and is
// then read under the new one.
inline constexpr Pattern<Text, Text> OfferTableAside = English(
    "Press Enter to rename the table %1$s to %2$s and make a new input.txt from it. "
    "To change nothing, close this window.");
inline constexpr Pattern<Text> OfferTableBeside = English(
    "Press Enter to make a new input.txt from the table %s beside it. "
    "To change nothing, close this window.");
// The sentence names the folder before the table, yet the arguments stay table first, folder
// second. The numbered places allow this, and let a translation order them its own way.
inline constexpr Pattern<Text, Text> OfferTableInto = English(
    "Press Enter to make a new input.txt in the folder %2$s from the table %1$s. "
    "To change nothing, close this window.");
// Table, folder, kept copy: the same order as source, folder and kept copy in
// OfferConvertReplacing.
inline constexpr Pattern<Text, Text, Text> OfferTableReplacing = English(
    "Press Enter to make input.txt in the folder %2$s from the table %1$s; the present text of "
    "that input.txt is kept in %3$s. To change nothing, close this window.");
// Only the name changes, so there is no earlier text to keep and no copy to mention.
inline constexpr Pattern<Text, Text> OfferRename =
    English("Press Enter to rename %1$s to %2$s. To change nothing, close this window.");
inline constexpr Pattern<Text> OfferList = English(
    "Press Enter to save roster's list in %s for printing and open it. "
    "To change nothing, close this window.");
// Two arguments fill three places, as %1$s stands twice: the list's file is named both as the
// target and as the file whose present text is kept.
inline constexpr Pattern<Text, Text> OfferListReplacing = English(
    "Press Enter to save roster's list in %1$s for printing and open it; the present text of "
    "%1$s is kept in %2$s. To change nothing, close this window.");
// The name of the file that roster's list is saved in, beside input.txt.
inline constexpr Pattern<> ListFile = English("list.txt");

// What an action did.
inline constexpr Pattern<Text, Text> KeptAs = English("%1$s: its text as it was is kept in %2$s");
// The old name, then the new one, as in OfferRename, so the same pair of arguments fits the offer
// and its outcome.
inline constexpr Pattern<Text, Text> Renamed = English("%1$s: renamed to %2$s");
inline constexpr Pattern<Text> ListSaved = English("roster's list is saved in %s");
// Claims no write, unlike ListSaved: the file was found to hold the list.
inline constexpr Pattern<Text> ListAlreadySaved = English("%s holds roster's list already");
// Says that the file is opening, so it fits only once the system has accepted the request.
inline constexpr Pattern<> ListOpened =
    English("It opens now; print it from there (File, Print, or Ctrl+P).");
// Leaves the opening to the user and reports no failure, much as ShowGuide merely names the page
// where the system opens no documents.
inline constexpr Pattern<Text> ListToOpen = English("Open %s to print it.");
// The system's reason stands mid-line here, with the pattern's own full stop after it, so it
// should come without one; in GuideCannotOpen it ends the line.
inline constexpr Pattern<Text, Text> ListNotOpened =
    English("%1$s cannot be opened: %2$s. Open it in Notepad to print it.");

// What comes next. The names of the Start menu's entries are those of
// packaging/msi-texts.json.
inline constexpr Pattern<> NextDoubleClickRoster =
    English("Now double-click roster.exe: it shows the list.");
// The counterpart of NextDoubleClickRoster for someone who works from the Start menu and need not
// know where roster.exe lies.
inline constexpr Pattern<> NextRunRosterEntry =
    English("Now choose Run roster in the Start menu: it shows the list.");
// "As said above" leans on the findings, so this line makes sense only after they have been
// printed in the same window.
inline constexpr Pattern<Text> MendThenCheck =
    English("Mend %s as said above, save it, and check it again.");
// Suits a check whose current folder is the program's own; elsewhere a file put beside
// roster-check.exe would not be the one read.
inline constexpr Pattern<> NoInputTxtHere =
    English("Put input.txt into this folder, beside roster-check.exe, and check it again.");
// For the Start menu's check, which works in the Documents folder: a file put beside the program
// would not be found there, so the text names that folder and the menu entry.
inline constexpr Pattern<> NoInputTxtInDocuments = English(
    "Put input.txt into your Documents folder and choose Check input.txt in the Start menu "
    "again.");

}  // namespace check::cli::msg
