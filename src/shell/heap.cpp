// The heap routines. Each raises out of memory with a location inside itself, so a
// report tells which routine ran out (a new block or a lengthened one), not who asked.

#include "shell/heap.h"

#include <cstdlib>

#include "shell/failure.h"

namespace {

std::uint64_t Requests = 0;  // made since FailHeapRequest was last called
std::uint64_t FailFrom = 0;  // the first request that fails; 0 for none

bool Refused() {
  ++Requests;
  return FailFrom != 0 && Requests >= FailFrom;
}

// The texts of one student are released and asked for again by the next, in the
// same few sizes. The last blocks released wait here for a request of their size,
// which then skips the C heap's bookkeeping.
struct SpareBlock {
  void* Block;  // nullptr: the slot is free
  std::size_t Size;
};

SpareBlock Spares[4];

void* SpareOrNewBlock(std::size_t size) {
  for (SpareBlock& spare : Spares) {
    if (spare.Block != nullptr && spare.Size == size) {
      void* block = spare.Block;
      spare.Block = nullptr;
      return block;
    }
  }
  return std::malloc(size);
}

}  // namespace

std::uint64_t FailHeapRequest(std::uint64_t n) {
  std::uint64_t made = Requests;
  Requests = 0;
  FailFrom = n;
  return made;
}

[[gnu::noinline]] void* NewBlock(std::size_t size) {
  void* block = Refused() ? nullptr : SpareOrNewBlock(size);
  if (block == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&NewBlock));
  return block;
}

[[gnu::noinline]] void* LengthenBlock(void* block, std::size_t size) {
  void* moved = Refused() ? nullptr : std::realloc(block, size);
  if (moved == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&LengthenBlock));
  return moved;
}

void ReleaseBlock(void* block, std::size_t size) {
  if (block == nullptr) return;
  for (SpareBlock& spare : Spares) {
    if (spare.Block == nullptr) {
      spare = {block, size};
      return;
    }
  }
  std::free(block);
}
