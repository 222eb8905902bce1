// The message table: the codes that the system and the program give a text. Every
// other code is reported by its number.

#include "support/io_messages.h"

#include <cstring>

#include "support/number_text.h"

namespace {

struct IoMessageRow {
  int Code;
  const char* Message;
};

constexpr IoMessageRow IoMessages[] = {
    {2, "File not found"},
    {3, "Invalid filename"},
    {4, "Too many open files"},
    {5, "File access denied"},
    {100, "Read beyond end of file"},
    {101, "Disk full"},
    {IoCodeBadNumber, "Invalid numeric input"},
};

}  // namespace

const char* IoMessage(int code) {
  for (const IoMessageRow& row : IoMessages)
    if (row.Code == code) return row.Message;
  return nullptr;
}

const char* IoMessageText(int code, char (&fallback)[IoMessageRoom]) {
  if (const char* text = IoMessage(code)) return text;
  std::strcpy(fallback, "I/O error ");
  std::size_t used = std::strlen(fallback);
  used += FormatDecimal(code, fallback + used);
  fallback[used] = '\0';
  return fallback;
}
