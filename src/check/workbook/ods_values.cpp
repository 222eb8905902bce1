// A float, a percentage or a currency is a number in office:value, written as its
// shortest decimal; a date or a time is in office:date-value or office:time-value as
// it is; a boolean is "true" or "false"; a string may have office:string-value. An
// error is marked by LibreOffice's calcext:value-type, its text in the paragraphs.

#include "check/workbook/ods_values.h"

#include <optional>
#include <string_view>

#include "check/workbook/number.h"
#include "check/workbook/ods_names.h"

namespace check::workbook {
namespace {

// The type, and the name of the attribute that holds a value of it.
OdsValueType TypeOf(const XmlEvent& e, std::string_view& valueName) {
  if (OdsAttribute(e, Calc, "value-type") == "error") return OdsValueType::Error;
  std::string_view type = OdsAttribute(e, Office, "value-type");
  valueName = "value";
  if (type == "float" || type == "percentage" || type == "currency") return OdsValueType::Number;
  valueName = type == "date" ? "date-value" : "time-value";
  if (type == "date" || type == "time") return OdsValueType::Date;
  valueName = "boolean-value";
  if (type == "boolean") return OdsValueType::Boolean;
  valueName = "string-value";
  if (type == "string") return OdsValueType::String;
  return OdsValueType::None;
}

}  // namespace

void ReadOdsValue(const XmlEvent& cell, OdsValue& value) {
  std::string_view name;
  value.Type = TypeOf(cell, name);
  const XmlAttribute* found = value.Type == OdsValueType::None || value.Type == OdsValueType::Error
                                  ? nullptr
                                  : FindAttribute(cell, Office, name);
  value.Present = found != nullptr;
  value.Text = value.Present ? found->Value : std::string_view();
}

bool OdsCellText(const OdsValue& value, const std::string& paragraphs, std::string& text,
                 CellKind& kind) {
  kind = value.Type == OdsValueType::Error ? CellKind::Error : CellKind::Text;
  if (!value.Present) {
    text = paragraphs;
    return true;
  }
  switch (value.Type) {
    case OdsValueType::Number: {
      kind = CellKind::Number;
      std::optional<std::string> number = ShortestDecimal(value.Text);
      if (number) text = std::move(*number);
      return number.has_value();
    }
    case OdsValueType::Date: kind = CellKind::Date; break;
    case OdsValueType::Boolean:
      kind = CellKind::Boolean;
      if (value.Text != "true" && value.Text != "false") return false;
      text = value.Text == "true" ? "TRUE" : "FALSE";
      return true;
    default: break;
  }
  text = value.Text;
  return true;
}

}  // namespace check::workbook
