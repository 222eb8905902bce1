// The student record, fixed-size and linked, and the counted strings it holds.
// Records come from the heap uncleared; the reader writes every field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A length byte and Capacity bytes; bytes past Length are undefined.
template <std::size_t Capacity>
struct CountedString {
  std::uint8_t Length;
  char Bytes[Capacity];
};

// Copies count bytes, at most 32, in two fixed-size copies from the two ends,
// which may overlap in the middle; nothing before or after the count bytes is
// read or written.
inline void CopyShortBytes(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// Stores the first Capacity bytes of a longer text.
template <std::size_t Capacity>
void StoreCounted(CountedString<Capacity>& field, const char* bytes, std::size_t length) {
  static_assert(Capacity <= 32, "a field is copied in short fixed-size pieces");
  if (length > Capacity) length = Capacity;
  field.Length = static_cast<std::uint8_t>(length);
  CopyShortBytes(field.Bytes, bytes, length);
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

static_assert(sizeof(TStudent) <= 88, "one record is one small heap block");
