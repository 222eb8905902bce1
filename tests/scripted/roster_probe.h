// Helpers for tests that drive the program's code over the scripted system:
// run a piece of it and see the failure it raised, if any.
#pragma once

#include <functional>
#include <string>

#include "fake_system.h"
#include "roster/student.h"
#include "support/failure.h"
#include "support/heap.h"
#include "support/io_code.h"
#include "support/io_messages.h"

namespace probe {

struct Raised {
  std::string ClassName;  // empty when nothing was raised
  std::string Message;
  int Code = 0;  // of an EInOutError
  const void* Location = nullptr;
};

inline Raised Run(const std::function<void()>& body) {
  Raised raised;
  try {
    body();
  } catch (Exception* failure) {
    raised.ClassName = failure->ClassName();
    raised.Message = failure->Message;
    raised.Location = failure->Location;
    if (auto* io = dynamic_cast<EInOutError*>(failure)) raised.Code = io->Code;
  }
  return raised;
}

// Releases the records that the reader appended behind first, which the program
// itself keeps until it ends; returns how many records the list held.
inline std::uint32_t ReleaseRecords(TStudent& first) {
  std::uint32_t count = 1;
  for (TStudent* next = first.Next; next != nullptr; ++count) {
    TStudent* after = next->Next;
    ReleaseBlock(next, sizeof(TStudent));
    next = after;
  }
  first.Next = nullptr;
  return count;
}

}  // namespace probe
