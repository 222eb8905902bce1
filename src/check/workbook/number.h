// A number as a spreadsheet stores it ("5", "4.4000000000000004", "1E-3"), written as
// the shortest decimal that gives the same double: "5", "4.4", "0.001".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace check::workbook {

// The stored number; nothing for a text that is no finite number. Never by the
// locale: the decimal point is always ".".
std::optional<double> ParseNumber(std::string_view stored);

// The shortest decimal that reads back as value, "0" for -0: plain from 1e-5 to
// 1e15 ("1000000", "0.00001"), in scientific form beyond ("1e+21", "1e-07").
std::string ShortestDecimal(double value);

// Both: nothing for a text that is no finite number.
std::optional<std::string> ShortestDecimal(std::string_view stored);

}  // namespace check::workbook
