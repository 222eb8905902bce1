// The student record, fixed-size and linked, and the counted strings it holds.
// Records come from the heap uncleared; the reader writes every field.
#pragma once

#include <cstddef>
#include <cstdint>

#include "roster/bounded_copy.h"

// A length byte and Capacity bytes; bytes past Length are undefined.
template <std::size_t Capacity>
struct CountedString {
  std::uint8_t Length;
  char Bytes[Capacity];
};

// Stores the first Capacity bytes of a longer text.
template <std::size_t Capacity>
void StoreCounted(CountedString<Capacity>& field, const char* bytes, std::size_t length) {
  if (length > Capacity) length = Capacity;
  field.Length = static_cast<std::uint8_t>(length);
  CopyBounded<Capacity>(field.Bytes, bytes, length);
}

struct TStudent {
  CountedString<30> Surname;
  CountedString<20> FirstName;
  CountedString<20> Patronymic;
  std::uint8_t Course;
  std::uint8_t Group;
  std::uint8_t Grades[5];
  TStudent* Next;  // nullptr on the last record
};

static_assert(sizeof(TStudent) == 88, "one record is one small heap block of 88 bytes");
