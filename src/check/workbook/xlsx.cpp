// _rels/.rels names the workbook part (xl/workbook.xml); the workbook's own
// relationships (xl/_rels/workbook.xml.rels) name each sheet's part by the r:id of
// its <sheet>, and the shared strings and the styles by their type. A target is a path from the
// folder of the part that names it, or from the top with a leading "/".

#include "check/workbook/xlsx.h"

#include <algorithm>
#include <map>

#include "check/workbook/merges.h"
#include "check/workbook/part.h"
#include "check/workbook/xlsx_names.h"
#include "check/workbook/xlsx_sheet.h"
#include "check/workbook/xlsx_strings.h"

namespace check::workbook {
namespace {

// Only relationships that point inside the package become one of these: ReadRelations skips the
// external ones and resolves Target, so it can go straight to FindEntry.
struct Relation {
  std::string Id, Type, Target;  // Target as a part's name
};

// Relation holds the r:id as the workbook spells it, not a part's name; ReadXlsx looks it up among
// the workbook's relationships.
struct SheetEntry {
  std::string Name, Relation;
  bool Hidden = false;
};

WorkbookError Missing(std::string part) {
  WorkbookError error;
  error.Kind = ErrorKind::MissingPart;
  error.Part = std::move(part);
  return error;
}

// Keeps a stack of path segments: first the source's folder, then the target's segments. From
// "xl/workbook.xml", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "../a/./b.xml"
// gives "a/b.xml", and "/xl/styles.xml" skips the folder and gives "xl/styles.xml".
std::string ResolveTarget(std::string_view source, std::string_view target) {
  std::vector<std::string_view> path;
  auto add = [&path](std::string_view text) {
    // With <=, an empty text or one ending in "/" gets a last pass with an empty segment, which is
    // dropped; start then becomes size + 1 and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t stop = std::min(text.find('/', start), text.size());
      std::string_view segment = text.substr(start, stop - start);
      if (segment == "..") {
        // A ".." above the top is ignored, so "../../a.xml" from "xl/workbook.xml" is "a.xml".
        if (!path.empty()) path.pop_back();
      } else if (!segment.empty() && segment != ".") {
        path.push_back(segment);
      }
      start = stop + 1;
    }
  };
  if (target.empty() || target[0] != '/') {
    std::size_t slash = source.rfind('/');
    add(slash == std::string_view::npos ? std::string_view() : source.substr(0, slash));
  }
  add(target);
  std::string name;
  for (std::string_view segment : path) name += (name.empty() ? "" : "/") + std::string(segment);
  return name;
}

// The relationships part of a part: "xl/workbook.xml" has "xl/_rels/workbook.xml.rels".
std::string RelationsOf(std::string_view part) {
  // An empty part stands for the package itself: with no slash both pieces are empty and the
  // result is "_rels/.rels".
  std::size_t slash = part.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? "" : part.substr(0, slash + 1);
  std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size is compared first, since the subtraction would wrap around for a text shorter than
  // end.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

WorkbookError ReadRelations(const ZipArchive& archive, std::string_view part, const Limits& limits,
                            std::uint64_t& budget, std::vector<Relation>& relations) {
  const ZipEntry* entry = FindEntry(archive, RelationsOf(part));
  // A part need not have relationships; the list then stays empty and the caller decides whether
  // it can go on.
  if (entry == nullptr) return {};
  XmlReader reader = MakeXmlReader(XlsxUris(), limits);
  bool tooMany = false;
  WorkbookError error =
      ReadXmlPart(archive, *entry, limits, budget, reader, [&](const XmlEvent& e) {
        if (e.Kind != XmlEventKind::Start || e.Namespace != Package || e.Name != "Relationship")
          return true;
        const XmlAttribute* id = FindAttribute(e, NoNamespace, "Id");
        const XmlAttribute* type = FindAttribute(e, NoNamespace, "Type");
        const XmlAttribute* target = FindAttribute(e, NoNamespace, "Target");
        const XmlAttribute* mode = FindAttribute(e, NoNamespace, "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr ||
            (mode != nullptr && mode->Value == "External"))
          return true;
        // The comma expression sets the flag and returns false, which stops the read. ReadXmlPart
        // reports no error for a stop by its sink, so the flag is turned into one below.
        if (relations.size() >= limits.MaxEntries) return tooMany = true, false;
        relations.push_back(
            {std::string(id->Value), std::string(type->Value), ResolveTarget(part, target->Value)});
        return true;
      });
  if (error.Kind == ErrorKind::None && tooMany) {
    error.Kind = ErrorKind::ZipTooLarge;
    error.Part = entry->Name;
  }
  return error;
}

// Compares only the end of the type, because its URI begins differently in the transitional and
// the strict form of the format. The first match wins, and the pointer is good only while the
// vector is left unchanged.
const Relation* ByType(const std::vector<Relation>& relations, std::string_view type) {
  for (const Relation& r : relations)
    if (EndsWith(r.Type, type)) return &r;
  return nullptr;
}

// The sheets in the order of their tabs, and whether dates count from 1904.
WorkbookError ReadSheetList(const ZipArchive& archive, const ZipEntry& entry, const Limits& limits,
                            std::uint64_t& budget, std::vector<SheetEntry>& sheets,
                            bool& from1904) {
  XmlReader reader = MakeXmlReader(XlsxUris(), limits);
  bool tooMany = false;
  WorkbookError error = ReadXmlPart(archive, entry, limits, budget, reader, [&](const XmlEvent& e) {
    if (e.Kind != XmlEventKind::Start || !IsMain(e.Namespace)) return true;
    if (e.Name == "workbookPr") {
      const XmlAttribute* date1904 = FindAttribute(e, NoNamespace, "date1904");
      // Without a workbookPr the caller's value stays as it was.
      from1904 = date1904 != nullptr && (date1904->Value == "1" || date1904->Value == "true");
    }
    if (e.Name != "sheet") return true;
    // Tested before the sheet is added, so the list never grows past MaxSheets.
    if (sheets.size() >= limits.MaxSheets) return tooMany = true, false;
    SheetEntry sheet;
    if (const XmlAttribute* name = FindAttribute(e, NoNamespace, "name")) sheet.Name = name->Value;
    // Any state but "visible" hides the sheet, "veryHidden" as well as "hidden"; without the
    // attribute it is shown.
    if (const XmlAttribute* state = FindAttribute(e, NoNamespace, "state"))
      sheet.Hidden = state->Value != "visible";
    // IsRelations decides which namespaces count, so the attributes are tested one by one instead
    // of through FindAttribute.
    for (const XmlAttribute& a : e.Attributes)
      if (IsRelations(a.Namespace) && a.Name == "id") sheet.Relation = a.Value;
    sheets.push_back(std::move(sheet));
    return true;
  });
  if (error.Kind == ErrorKind::None && tooMany) {
    error.Kind = ErrorKind::TooManySheets;
    error.Part = entry.Name;
  }
  return error;
}

}  // namespace

// Goes from the package's relationships to the workbook part, then to its relationships and sheet
// list, and gathers strings, date base and styles in parts before the first sheet, since each
// sheet's read is given them. All reads draw on the same budget.
WorkbookError ReadXlsx(const ZipArchive& archive, const Limits& limits, std::uint64_t& budget,
                       Workbook& book) {
  std::vector<Relation> package;
  if (WorkbookError e = ReadRelations(archive, "", limits, budget, package);
      e.Kind != ErrorKind::None)
    return e;
  const Relation* main = ByType(package, "/officeDocument");
  // A package that does not name its workbook part is tried at the usual place.
  std::string bookPart = main != nullptr ? main->Target : "xl/workbook.xml";
  const ZipEntry* bookEntry = FindEntry(archive, bookPart);
  if (bookEntry == nullptr) return Missing(bookPart);
  std::vector<Relation> relations;
  std::vector<SheetEntry> sheets;
  BookParts parts;
  // Put in before any string is read, so it is there even when the workbook has no shared strings.
  parts.Strings.Starts.push_back(0);
  if (WorkbookError e = ReadRelations(archive, bookPart, limits, budget, relations);
      e.Kind != ErrorKind::None)
    return e;
  if (WorkbookError e = ReadSheetList(archive, *bookEntry, limits, budget, sheets, parts.From1904);
      e.Kind != ErrorKind::None)
    return e;
  if (const Relation* shared = ByType(relations, "/sharedStrings")) {
    const ZipEntry* entry = FindEntry(archive, shared->Target);
    // Shared strings that are named but absent are an error, unlike styles, because cells would
    // lose their text.
    if (entry == nullptr) return Missing(shared->Target);
    if (WorkbookError e = ReadSharedStrings(archive, *entry, limits, budget, parts.Strings);
        e.Kind != ErrorKind::None)
      return e;
  }
  // Without its styles a workbook is still read, its dates as the numbers they are.
  if (const Relation* styles = ByType(relations, "/styles"))
    if (const ZipEntry* entry = FindEntry(archive, styles->Target))
      if (WorkbookError e = ReadDateStyles(archive, *entry, limits, budget, parts.Styles);
          e.Kind != ErrorKind::None)
        return e;
  // The keys are views into relations, which must not change from here on. Of relationships with
  // the same Id, emplace keeps the first.
  std::map<std::string_view, const Relation*> byId;
  for (const Relation& r : relations) byId.emplace(r.Id, &r);
  // Set once ahead of the loop, so that the limit covers the cells of all sheets together.
  std::size_t cellsLeft = limits.MaxCells;
  for (const SheetEntry& listed : sheets) {
    auto found = byId.find(listed.Relation);
    // The relationships part is the one reported, as it is where the sheet's id was looked for.
    if (found == byId.end()) return Missing(RelationsOf(bookPart));
    const Relation* relation = found->second;
    const ZipEntry* entry = FindEntry(archive, relation->Target);
    if (entry == nullptr) return Missing(relation->Target);
    // The sheet joins the book before it is read, so a failure leaves it there half filled;
    // ReadWorkbook clears the sheets on any error.
    Sheet& sheet = book.Sheets.emplace_back();
    sheet.Name = listed.Name;
    sheet.Hidden = listed.Hidden;
    if (WorkbookError e = ReadXlsxSheet(archive, *entry, limits, budget, parts, cellsLeft, sheet);
        e.Kind != ErrorKind::None)
      return e;
    MarkMerged(sheet);
  }
  return {};
}

}  // namespace check::workbook
