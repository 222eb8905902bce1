// The heap routines beyond their inline parts: regions taken from the system and
// cut in order, the free lists under the address sanitizer, and large blocks (a
// very long line), which come from the C heap. Each routine raises out of memory
// with a location inside itself, so a report tells which routine ran out (a new
// block or a lengthened one), not who asked.

#include "shell/heap.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "shell/failure.h"

#ifdef ROSTER_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

HeapState Heap = {0, UINT64_MAX, 0, {}, nullptr, nullptr};

namespace {

bool Refused() { return ++Heap.Requests >= Heap.FailFrom; }

// Under the address sanitizer every block is followed by bytes that no one may
// touch, and the parts of a region not handed out are out of bounds too.
#ifdef ROSTER_POISON_BLOCKS
constexpr std::size_t Guard = 16;
void Poison(void* at, std::size_t size) { ASAN_POISON_MEMORY_REGION(at, size); }
void Unpoison(void* at, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(at, size); }
#else
constexpr std::size_t Guard = 0;
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

bool IsSmall(std::size_t size) { return size <= SmallBlockLimit; }

// Regions double from 64 KiB to 4 MiB, so a short roster
// touches little memory and a long one takes few regions, in huge pages where the
// system has them.
std::size_t NextRegionSize = std::size_t{64} << 10;
constexpr std::size_t LargestRegion = std::size_t{4} << 20;

bool TakeRegion() {
  void* region = platform::TakeMemory(NextRegionSize);
  if (region == nullptr) return false;
  Heap.RegionNext = static_cast<char*>(region);
  Heap.RegionEnd = Heap.RegionNext + NextRegionSize;
  Poison(region, NextRegionSize);
  if (NextRegionSize < LargestRegion) NextRegionSize *= 2;
  return true;
}

// The rest of a region too short for a block is left unused.
void* SmallBlock(std::size_t size) {
  std::size_t sizeClass = HeapSizeClass(size);
  void* block = Heap.FreeLists[sizeClass];
  if (block != nullptr) {
    Unpoison(block, sizeof(FreeBlock));
    Heap.FreeLists[sizeClass] = Heap.FreeLists[sizeClass]->Next;
  } else {
    std::size_t footprint = sizeClass * HeapGrain + Guard;
    if (footprint > static_cast<std::size_t>(Heap.RegionEnd - Heap.RegionNext) && !TakeRegion())
      return nullptr;
    block = Heap.RegionNext;
    Heap.RegionNext += footprint;
  }
  Unpoison(block, size);
  return block;
}

void ReleaseSmallBlock(void* block, std::size_t size) {
  std::size_t sizeClass = HeapSizeClass(size);
  Poison(block, sizeClass * HeapGrain);
  Unpoison(block, sizeof(FreeBlock));
  auto* released = static_cast<FreeBlock*>(block);
  released->Next = Heap.FreeLists[sizeClass];
  Heap.FreeLists[sizeClass] = released;
  Poison(block, sizeof(FreeBlock));
}

void* AnyBlock(std::size_t size) { return IsSmall(size) ? SmallBlock(size) : std::malloc(size); }

// A small block moves to a new one; a large one is left to the C heap.
void* MovedBlock(void* block, std::size_t oldSize, std::size_t size) {
  if (block != nullptr && !IsSmall(oldSize)) return std::realloc(block, size);
  void* moved = AnyBlock(size);
  if (moved != nullptr && block != nullptr) {
    std::memcpy(moved, block, oldSize);
    ReleaseSmallBlock(block, oldSize);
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

[[gnu::noinline]] void* NewBlockSlowPath(std::size_t size) {
  void* block = Refused() ? nullptr : AnyBlock(size);
  if (block == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&NewBlockSlowPath));
  ++Heap.InUse;
  return block;
}

[[gnu::noinline]] void* LengthenBlock(void* block, std::size_t oldSize, std::size_t size) {
  void* moved = Refused() ? nullptr : MovedBlock(block, oldSize, size);
  if (moved == nullptr) RaiseOutOfMemory(reinterpret_cast<const void*>(&LengthenBlock));
  if (block == nullptr) ++Heap.InUse;
  return moved;
}

void ReleaseBlockSlowPath(void* block, std::size_t size) {
  if (block == nullptr) return;
  --Heap.InUse;
  if (IsSmall(size))
    ReleaseSmallBlock(block, size);
  else
    std::free(block);
}
