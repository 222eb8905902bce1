// What a file is, told by its content, not by its name: a text (a CSV), an Excel
// workbook, an OpenDocument spreadsheet, another office document, a PDF, a binary.
#pragma once

#include <string_view>

#include "check/workbook/model.h"
#include "check/workbook/zip.h"

namespace check::workbook {

// Looks at the first bytes and, for a zip or an old Office file, at the names of the
// parts inside. A zip too damaged to open is a Zip.
FileKind Sniff(std::string_view bytes);

// The bytes start as a zip does.
bool LooksLikeZip(std::string_view bytes);

// The bytes start as a zip or an old Office file does, whose kind only the whole file
// tells; for any other file, Sniff needs no more than its first 64 KiB.
bool NeedsWholeFile(std::string_view start);

// What an opened zip holds, by the names of its entries and, for an OpenDocument,
// by its "mimetype".
FileKind ZipKind(const ZipArchive& archive);

}  // namespace check::workbook
