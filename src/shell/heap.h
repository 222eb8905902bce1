// The program's two heap routines: a new block and a lengthened one.
// Every record and text comes from here; a request that cannot be met raises EOutOfMemory.
#pragma once

#include <cstddef>
#include <cstdint>

// A new block of size bytes, not cleared. Never returns nullptr.
void* NewBlock(std::size_t size);

// The block (nullptr for none) moved to size bytes, its contents kept. Never returns nullptr.
void* LengthenBlock(void* block, std::size_t size);

// size is what the block was last asked for: its NewBlock or LengthenBlock size.
void ReleaseBlock(void* block, std::size_t size);

// For tests: the n-th request from now on (counting both routines) fails, and
// every one after it; 0 lets every request through. Returns how many requests
// were made since the last call.
std::uint64_t FailHeapRequest(std::uint64_t n);
