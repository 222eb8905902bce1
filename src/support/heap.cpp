// The heap routines beyond their inline parts: regions taken from the system, and
// large blocks (a very long line), which come from the C heap. Each routine raises
// out of memory with a location inside itself, so a report tells which routine ran
// out (a new block or a lengthened one), not who asked.

#include "support/heap.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "support/failure.h"

HeapState Heap = {0, UINT64_MAX, 0, {}, nullptr, nullptr};

namespace {

bool IsSmall(std::size_t size) { return size <= SmallBlockLimit; }

// Regions double from 64 KiB to 4 MiB, so a short roster touches little memory
// and a long one takes few regions, in huge pages where the system has them.
std::size_t NextRegionSize = std::size_t{64} << 10;
constexpr std::size_t LargestRegion = std::size_t{4} << 20;

bool TakeRegion() {
  void* region = platform::TakeMemory(NextRegionSize);
  if (region == nullptr) return false;
  Heap.RegionNext = static_cast<char*>(region);
  Heap.RegionEnd = Heap.RegionNext + NextRegionSize;
  PoisonBytes(region, NextRegionSize);
  if (NextRegionSize < LargestRegion) NextRegionSize *= 2;
  return true;
}

void* AnySmallBlock(std::size_t size) {
  void* block = TakeSmallBlock(size);
  if (block == nullptr && TakeRegion()) block = TakeSmallBlock(size);
  return block;
}

void* AnyBlock(std::size_t size) { return IsSmall(size) ? AnySmallBlock(size) : std::malloc(size); }

// A small block moves to a new one; a large one is left to the C heap.
void* MovedBlock(void* block, std::size_t oldSize, std::size_t size) {
  if (block != nullptr && !IsSmall(oldSize)) return std::realloc(block, size);
  void* moved = AnyBlock(size);
  if (moved != nullptr && block != nullptr) {
    std::memcpy(moved, block, oldSize);
    GiveBackSmallBlock(block, oldSize);
  }
  return moved;
}

}  // namespace

std::uint64_t FailHeapRequest(std::uint64_t n) {
  std::uint64_t made = Heap.Requests;
  Heap.Requests = 0;
  Heap.FailFrom = n == 0 ? UINT64_MAX : n;
  return made;
}

std::uint64_t BlocksInUse() { return Heap.InUse; }

void* NewBlockSlow(std::size_t size) {
  void* block = Refused(++Heap.Requests) ? nullptr : AnyBlock(size);
  if (block == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&NewBlockSlow));
  ++Heap.InUse;
  return block;
}

void* LengthenBlock(void* block, std::size_t oldSize, std::size_t size) {
  void* moved = Refused(++Heap.Requests) ? nullptr : MovedBlock(block, oldSize, size);
  if (moved == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&LengthenBlock));
  if (block == nullptr) ++Heap.InUse;
  return moved;
}

void ReleaseBlockSlow(void* block, std::size_t size) {
  if (block == nullptr) return;
  --Heap.InUse;
  if (IsSmall(size))
    GiveBackSmallBlock(block, size);
  else
    std::free(block);
}
