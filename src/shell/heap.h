// The program's two heap routines: a new block and a lengthened one, and the
// release of a block. Every record and text comes from here; a request that
// cannot be met raises EOutOfMemory.
//
// Small blocks (records, the texts of one student, failures) are cut in order from
// large regions of memory; a released small block waits on the free list of its
// size class for the next request of that class. The common cases, a block from a
// free list or the current region and a release onto a free list, are inline here;
// the rest is in heap.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

// A new block of size bytes, not cleared, aligned to 8 bytes. Never returns nullptr.
inline void* NewBlock(std::size_t size);

// The block of oldSize bytes (nullptr and 0 for none) moved to size bytes, at
// least oldSize, its contents kept. Never returns nullptr.
void* LengthenBlock(void* block, std::size_t oldSize, std::size_t size);

// size is what the block was last asked for: its NewBlock or LengthenBlock size.
inline void ReleaseBlock(void* block, std::size_t size);

// For tests: the n-th request from now on (counting both routines) fails, and
// every one after it; 0 lets every request through. Returns how many requests
// were made since the last call.
std::uint64_t FailHeapRequest(std::uint64_t n);

// For tests: the blocks handed out and not yet released.
std::uint64_t BlocksInUse();

// What the inline parts share with heap.cpp.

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
};

extern HeapState Heap;

// Under the address sanitizer released blocks are out of bounds, so only heap.cpp
// may touch them.
#if defined(__SANITIZE_ADDRESS__)
#define ROSTER_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROSTER_POISON_BLOCKS 1
#endif
#endif
#ifdef ROSTER_POISON_BLOCKS
inline constexpr bool HeapInlinePaths = false;
#else
inline constexpr bool HeapInlinePaths = true;
#endif

// The size class of a small block, also for size 0.
inline std::size_t HeapSizeClass(std::size_t size) {
  return size == 0 ? 1 : (size + HeapGrain - 1) / HeapGrain;
}

// The requests the inline part leaves: those that no free list can serve, large
// ones, and those that are to fail.
void* NewBlockSlowPath(std::size_t size);
void ReleaseBlockSlowPath(void* block, std::size_t size);

inline void* NewBlock(std::size_t size) {
  if (HeapInlinePaths && size <= SmallBlockLimit && Heap.Requests + 1 < Heap.FailFrom) {
    std::size_t sizeClass = HeapSizeClass(size);
    void* block = Heap.FreeLists[sizeClass];
    if (block != nullptr) {
      Heap.FreeLists[sizeClass] = Heap.FreeLists[sizeClass]->Next;
    } else if (sizeClass * HeapGrain <=
               static_cast<std::size_t>(Heap.RegionEnd - Heap.RegionNext)) {
      block = Heap.RegionNext;
      Heap.RegionNext += sizeClass * HeapGrain;
    }
    if (block != nullptr) {
      ++Heap.Requests;
      ++Heap.InUse;
      return block;
    }
  }
  return NewBlockSlowPath(size);
}

inline void ReleaseBlock(void* block, std::size_t size) {
  if (HeapInlinePaths && block != nullptr && size <= SmallBlockLimit) {
    FreeBlock*& list = Heap.FreeLists[HeapSizeClass(size)];
    auto* released = static_cast<FreeBlock*>(block);
    released->Next = list;
    list = released;
    --Heap.InUse;
    return;
  }
  ReleaseBlockSlowPath(block, size);
}
