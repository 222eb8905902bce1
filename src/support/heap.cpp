// The heap routines beyond their inline parts: regions taken from the system, and
// large blocks (a very long line), which the system gives one by one. Each routine raises
// out of memory with a location inside itself, so a report tells which routine ran
// out (a new block or a lengthened one), not who asked.

#include "support/heap.h"

#include <cstring>

#include "platform/platform.h"
#include "support/failure.h"

namespace {

// Regions double from 64 KiB to 4 MiB, so a short roster touches little memory
// and a long one takes few regions, in huge pages where the system has them.
constexpr std::size_t FirstRegion = std::size_t{64} << 10;
constexpr std::size_t LargestRegion = std::size_t{4} << 20;

constexpr HeapState AtProcessStart = {0, UINT64_MAX, 0, {}, nullptr, nullptr, FirstRegion};

}  // namespace

constinit HeapState Heap = AtProcessStart;

void ResetHeap() { Heap = AtProcessStart; }

namespace {

bool IsSmall(std::size_t size) { return size <= SmallBlockLimit; }

bool TakeRegion() {
  void* region = platform::TakeMemory(Heap.NextRegionSize);
  if (region == nullptr) return false;
  Heap.RegionNext = static_cast<char*>(region);
  Heap.RegionEnd = Heap.RegionNext + Heap.NextRegionSize;
  PoisonBytes(region, Heap.NextRegionSize);
  if (Heap.NextRegionSize < LargestRegion) Heap.NextRegionSize *= 2;
  return true;
}

void* AnySmallBlock(std::size_t size) {
  void* block = TakeSmallBlock(size);
  if (block == nullptr && TakeRegion()) block = TakeSmallBlock(size);
  return block;
}

// A large block is one of the system's own, taken and given back whole.
void* AnyBlock(std::size_t size) {
  return IsSmall(size) ? AnySmallBlock(size) : platform::TakeMemory(size);
}

void GiveBackBlock(void* block, std::size_t size) {
  if (IsSmall(size))
    GiveBackSmallBlock(block, size);
  else
    platform::GiveBackMemory(block, size);
}

// Every block, small or large, moves to a new one, and the old one is given back.
void* MovedBlock(void* block, std::size_t oldSize, std::size_t size) {
  void* moved = AnyBlock(size);
  if (moved != nullptr && block != nullptr) {
    std::memcpy(moved, block, oldSize);
    GiveBackBlock(block, oldSize);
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
  GiveBackBlock(block, size);
}
