// An OpenDocument cell's value: its office:value-type and the attribute of that type
// that holds it (office:value, office:date-value, ...), and the cell's text made of it.
#pragma once

#include <cstdint>
#include <string>

#include "check/workbook/model.h"
#include "check/workbook/xml.h"

namespace check::workbook {

enum class OdsValueType : std::uint8_t { None, Number, Date, Boolean, String, Error };

struct OdsValue {
  OdsValueType Type = OdsValueType::None;
  bool Present = false;  // the cell has the attribute of its type
  std::string Text;      // that attribute's value
};

// The value of the cell whose start tag is cell.
void ReadOdsValue(const XmlEvent& cell, OdsValue& value);

// The cell's text and kind: its value as its type stores it, or else its paragraphs;
// false for a value that its type cannot hold.
bool OdsCellText(const OdsValue& value, const std::string& paragraphs, std::string& text,
                 CellKind& kind);

}  // namespace check::workbook
