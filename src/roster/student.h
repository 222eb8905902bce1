// The student record, fixed-size and linked, and the counted strings it holds.
// Records come from the heap uncleared; the reader writes every field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A length byte and Capacity bytes; bytes past Length are undefined.
template <std::size_t Capacity>
struct CountedString {
  std::uint8_t Length;
  char Bytes[Capacity];
};

// Stores the first Capacity bytes of a longer text. An empty text may have no bytes
// at all (nullptr), which std::copy_n, unlike memcpy, allows.
template <std::size_t Capacity>
void StoreCounted(CountedString<Capacity>& field, const char* bytes, std::size_t length) {
  if (length > Capacity) length = Capacity;
  field.Length = static_cast<std::uint8_t>(length);
  std::copy_n(bytes, length, field.Bytes);
}

// StoreCounted by one fixed-size move of a whole Capacity bytes from bytes, with no
// branch on the length: the caller makes sure that they may be read and were
// written; those past Length are no part of the field.
template <std::size_t Capacity>
void StoreCountedWhole(CountedString<Capacity>& field, const char* bytes, std::size_t length) {
  field.Length = static_cast<std::uint8_t>(length < Capacity ? length : Capacity);
  std::memcpy(field.Bytes, bytes, Capacity);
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
