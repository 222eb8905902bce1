// A byte text of any length on the heap, released when it goes out of scope,
// also when a failure passes through.
#pragma once

#include <cstddef>

struct Text {
  char* Bytes = nullptr;
  std::size_t Length = 0;
  std::size_t Capacity = 0;

  Text() = default;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text();
};

// Makes room for capacity bytes in one new block; the text must have none yet.
void ReserveText(Text& text, std::size_t capacity);

void AppendText(Text& text, const char* bytes, std::size_t count);
