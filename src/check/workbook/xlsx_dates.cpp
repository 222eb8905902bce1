// Excel counts days from 1899-12-31 (serial 1 is 1900-01-01) and, as Lotus 1-2-3 did,
// takes 1900 for a leap year: serial 60 is 1900-02-29, and from serial 61 on the count
// is from 1899-12-30. A workbook of the 1904 system counts from 1904-01-01. The
// fraction is the time of day.

#include "check/workbook/xlsx_dates.h"

#include <cmath>
#include <cstdio>

namespace check::workbook {
namespace {

// The civil date of a count of days from 1970-01-01 (Howard Hinnant's algorithm).
void CivilDate(std::int64_t days, int& year, unsigned& month, unsigned& day) {
  days += 719468;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

constexpr std::int64_t Days1899To1970 = 25569;  // from 1899-12-30
constexpr std::int64_t Days1904To1970 = 24107;  // from 1904-01-01
constexpr double LastSerial = 2958465;          // 9999-12-31

}  // namespace

DateStyle BuiltinDateStyle(std::uint32_t id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
      (id >= 50 && id <= 58))
    return DateStyle::Date;
  if (id == 22) return DateStyle::DateTime;
  if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
    return DateStyle::Time;
  return DateStyle::None;
}

// The letters of a format's first section that stand for parts of a date or a time,
// outside quoted text, escaped characters and brackets ([Red], [$-419]) but for the
// elapsed time's [h], [m], [s].
DateStyle FormatDateStyle(std::string_view code) {
  bool date = false, month = false, time = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = static_cast<char>(code[i] | 0x20);
    if (code[i] == ';') break;
    if (code[i] == '"') {
      std::size_t close = code.find('"', i + 1);
      i = close == std::string_view::npos ? code.size() : close;
    } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
      ++i;
    } else if (code[i] == '[') {
      std::size_t close = code.find(']', i + 1);
      std::string_view inside =
          code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
      if (!inside.empty() && (inside[0] | 0x20) != '$' &&
          inside.find_first_not_of("hHmMsS") == std::string_view::npos)
        time = true;
      i = close == std::string_view::npos ? code.size() : close;
    } else if (c == 'd' || c == 'y') {
      date = true;
    } else if (c == 'm') {
      month = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    }
  }
  date = date || (month && !time);  // "m" beside "h" or "s" is minutes
  if (date && time) return DateStyle::DateTime;
  if (date) return DateStyle::Date;
  return time ? DateStyle::Time : DateStyle::None;
}

std::optional<std::string> SerialDate(double serial, DateStyle style, bool from1904) {
  if (style == DateStyle::None || !(serial >= 0) || serial > LastSerial) return std::nullopt;
  auto seconds = static_cast<std::int64_t>(std::llround(serial * 86400));
  std::int64_t days = seconds / 86400, second = seconds % 86400;
  char text[40];
  if (style == DateStyle::Time) {
    std::snprintf(text, sizeof text, "PT%02lldH%02lldM%02lldS",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(second / 60 % 60),
                  static_cast<long long>(second % 60));
    return std::string(text);
  }
  int year = 0;
  unsigned month = 0, day = 0;
  if (!from1904 && days == 60) {
    year = 1900, month = 2, day = 29;  // the day that never was, as Excel shows it
  } else if (!from1904 && days < 61 && days > 0) {
    CivilDate(days - Days1899To1970 + 1, year, month, day);
  } else if (!from1904 && days > 0) {
    CivilDate(days - Days1899To1970, year, month, day);
  } else if (from1904) {
    CivilDate(days - Days1904To1970, year, month, day);
  } else {
    return std::nullopt;  // serial 0 is no day of the 1900 system
  }
  int length = std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, month, day);
  if (style == DateStyle::DateTime)
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                  "T%02lld:%02lld:%02lld", static_cast<long long>(second / 3600),
                  static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60));
  return std::string(text);
}

}  // namespace check::workbook
