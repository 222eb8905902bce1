// Dates in an Excel workbook: a number of days since the workbook's epoch, shown as a
// date or a time by the number format of the cell's style. Which formats show dates,
// and the serial number written as OpenDocument writes a date ("2007-03-14",
// "2007-03-14T08:30:00") or a time ("PT08H30M00S").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace check::workbook {

enum class DateStyle : std::uint8_t { None, Date, DateTime, Time };

// The style of one of Excel's built-in number formats, by its id.
DateStyle BuiltinDateStyle(std::uint32_t id);

// The style of a format code ("dd.mm.yyyy", "[h]:mm", "0.00").
DateStyle FormatDateStyle(std::string_view code);

// The serial number as the style shows it; nothing for a number that is no date of
// the years 1900 (1904) to 9999, and for DateStyle::None.
std::optional<std::string> SerialDate(double serial, DateStyle style, bool from1904);

}  // namespace check::workbook
