// The program's heap: a new block, a lengthened block and the release of a block.
// Every record and text comes from here; a request that cannot be met raises
// EOutOfMemory.
//
// Small blocks (records, the texts of one student, failures) are cut in order from
// large regions of memory; a released small block waits on the free list of its
// size class for the next request of that class. TakeSmallBlock and
// GiveBackSmallBlock below decide both; the inline routines call them for the
// common case, and heap.cpp calls them for the rest. A larger block (a very long
// line) is a block of the system's of its own, given back when it is released.
// All of it comes through the platform seam.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/location.h"

// Under the address sanitizer every small block is fenced off: the bytes behind
// it, the parts of a region not handed out and released blocks are out of bounds.
#if defined(__SANITIZE_ADDRESS__)
#define ROSTER_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROSTER_POISON_BLOCKS 1
#endif
#endif
#ifdef ROSTER_POISON_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

// A new block of size bytes, not cleared, aligned to 8 bytes. Never returns nullptr.
inline void* NewBlock(std::size_t size);

// The block of oldSize bytes (nullptr and 0 for none) moved to size bytes, at
// least oldSize, its contents kept. Never returns nullptr.
[[KEEPS_FAILURE_LOCATION]] void* LengthenBlock(void* block, std::size_t oldSize, std::size_t size);

// LengthenBlock with its common case inline (see below).
inline void* LengthenedBlock(void* block, std::size_t oldSize, std::size_t size);

// size is what the block was last asked for: its NewBlock or LengthenBlock size.
inline void ReleaseBlock(void* block, std::size_t size);

// For tests: the n-th request from now on (counting both routines) fails, and
// every one after it; 0 lets every request through. Returns how many requests
// were made since the last call.
std::uint64_t FailHeapRequest(std::uint64_t n);

// For tests: the blocks handed out and not yet released.
std::uint64_t BlocksInUse();

// For tests: puts the heap back as it is when the process starts: no region, no
// free block, no request counted and none to fail, the first region size next.
// The memory it had taken is the scripted system's to reclaim.
void ResetHeap();

// What the inline routines share with heap.cpp.

inline constexpr std::size_t HeapGrain = 8;  // sizes round up to it; blocks align to it
inline constexpr std::size_t SmallBlockLimit = 256;

struct FreeBlock {
  FreeBlock* Next;
};

struct HeapState {
  std::uint64_t Requests;  // made since FailHeapRequest was last called
  std::uint64_t FailFrom;  // the first request that fails; UINT64_MAX for none
  std::uint64_t InUse;     // blocks handed out and not released
  FreeBlock* FreeLists[SmallBlockLimit / HeapGrain + 1];  // by size class, 1 to 32
  char* RegionNext;  // the part of the current region not yet cut
  char* RegionEnd;
  std::size_t NextRegionSize;  // what the next region asks of the system
};

extern HeapState Heap;

// Whether the failure plan refuses the request with this number.
inline bool Refused(std::uint64_t request) { return request >= Heap.FailFrom; }

// The sanitizer's hooks, empty in a normal build. BlockGuard is the fence behind
// each block cut from a region.
#ifdef ROSTER_POISON_BLOCKS
inline constexpr std::size_t BlockGuard = 16;
inline void PoisonBytes(void* at, std::size_t size) { ASAN_POISON_MEMORY_REGION(at, size); }
inline void UnpoisonBytes(void* at, std::size_t size) { ASAN_UNPOISON_MEMORY_REGION(at, size); }
#else
inline constexpr std::size_t BlockGuard = 0;
inline void PoisonBytes(void*, std::size_t) {}
inline void UnpoisonBytes(void*, std::size_t) {}
#endif

// The size class of a small block, also for size 0.
inline std::size_t HeapSizeClass(std::size_t size) {
  return size == 0 ? 1 : (size + HeapGrain - 1) / HeapGrain;
}

// A small block of size bytes: the first on its class's free list, or else cut
// from the current region. nullptr when the region is too short for it; the rest
// of such a region is left unused.
inline void* TakeSmallBlock(std::size_t size) {
  std::size_t sizeClass = HeapSizeClass(size);
  void* block = Heap.FreeLists[sizeClass];
  if (block != nullptr) {
    UnpoisonBytes(block, sizeof(FreeBlock));
    Heap.FreeLists[sizeClass] = Heap.FreeLists[sizeClass]->Next;
  } else {
    std::size_t footprint = sizeClass * HeapGrain + BlockGuard;
    if (footprint > static_cast<std::size_t>(Heap.RegionEnd - Heap.RegionNext)) return nullptr;
    block = Heap.RegionNext;
    Heap.RegionNext += footprint;
  }
  UnpoisonBytes(block, size);
  return block;
}

// Puts a small block of size bytes on its class's free list.
inline void GiveBackSmallBlock(void* block, std::size_t size) {
  std::size_t sizeClass = HeapSizeClass(size);
  PoisonBytes(block, sizeClass * HeapGrain);
  UnpoisonBytes(block, sizeof(FreeBlock));
  auto* released = static_cast<FreeBlock*>(block);
  released->Next = Heap.FreeLists[sizeClass];
  Heap.FreeLists[sizeClass] = released;
  PoisonBytes(block, sizeof(FreeBlock));
}

// The requests that the inline routines leave: those that the current region and
// the free lists cannot serve, large ones, those that are to fail, and nullptr.
[[KEEPS_FAILURE_LOCATION]] void* NewBlockSlow(std::size_t size);
void ReleaseBlockSlow(void* block, std::size_t size);

// A small block for a request that the failure plan lets through and the free
// lists or the current region can serve, counted as a request; nullptr for every
// other request, which the routine's out-of-line part then makes and counts itself.
inline void* TakeCountedSmallBlock(std::size_t size) {
  if (size > SmallBlockLimit || Refused(Heap.Requests + 1)) return nullptr;
  void* block = TakeSmallBlock(size);
  if (block != nullptr) {
    ++Heap.Requests;
    ++Heap.InUse;
  }
  return block;
}

inline void* NewBlock(std::size_t size) {
  if (void* block = TakeCountedSmallBlock(size)) return block;
  return NewBlockSlow(size);
}

// A block lengthened from none is a new small block in the common case (a grades
// text); every other request, and every refusal, goes by LengthenBlock, which
// raises from its own location.
inline void* LengthenedBlock(void* block, std::size_t oldSize, std::size_t size) {
  if (block == nullptr) {
    if (void* fresh = TakeCountedSmallBlock(size)) return fresh;
  }
  return LengthenBlock(block, oldSize, size);
}

inline void ReleaseBlock(void* block, std::size_t size) {
  if (block != nullptr && size <= SmallBlockLimit) {
    --Heap.InUse;
    GiveBackSmallBlock(block, size);
    return;
  }
  ReleaseBlockSlow(block, size);
}
