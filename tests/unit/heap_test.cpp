// The heap routines: blocks that never overlap, free lists that serve the next
// request of a size, requests that count and fail wherever they are served from,
// a system that has no more memory, and a reset to the heap of process start.

#include "support/heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "roster_probe.h"

namespace {

struct Block {
  unsigned char* Bytes;
  std::size_t Size;
};

unsigned char Pattern(std::size_t i) { return static_cast<unsigned char>(i * 37 + 11); }

// Blocks of every size, small and large, side by side: each is aligned and holds
// its whole size without touching another.
TEST(Heap, BlocksOfEverySizeAreAlignedAndApart) {
  fake::Reset();
  std::vector<Block> blocks;
  for (int round = 0; round < 2; ++round) {  // the second round reuses released blocks
    for (std::size_t size = 1; size <= SmallBlockLimit + 64; ++size) {
      auto* bytes = static_cast<unsigned char*>(NewBlock(size));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % HeapGrain, 0u) << size;
      std::memset(bytes, Pattern(blocks.size()), size);
      blocks.push_back({bytes, size});
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
      for (std::size_t at = 0; at < blocks[i].Size; ++at)
        ASSERT_EQ(blocks[i].Bytes[at], Pattern(i)) << "block " << i << " byte " << at;
    if (round == 0) {
      for (std::size_t i = 0; i < blocks.size(); i += 2)
        ReleaseBlock(blocks[i].Bytes, blocks[i].Size);
      std::vector<Block> kept;
      for (std::size_t i = 1; i < blocks.size(); i += 2) kept.push_back(blocks[i]);
      blocks.clear();
      for (Block& block : kept) {
        std::memset(block.Bytes, Pattern(blocks.size()), block.Size);
        blocks.push_back(block);
      }
    }
  }
  for (Block& block : blocks) ReleaseBlock(block.Bytes, block.Size);
  EXPECT_EQ(BlocksInUse(), 0u);
}

// A released block serves the next request of its size class, and only such a request.
TEST(Heap, ReleasedBlockServesTheNextRequestOfItsSize) {
  fake::Reset();
  void* text = NewBlock(121);
  ReleaseBlock(text, 121);
  void* other = NewBlock(64);
  EXPECT_NE(other, text);
  EXPECT_EQ(NewBlock(128), text);  // 121 and 128 round up alike
  ReleaseBlock(text, 128);
  ReleaseBlock(other, 64);
}

// However a request is served, it is a request: counted, and failed when due.
TEST(Heap, EveryRequestCountsAndFailsWhereverItIsServedFrom) {
  fake::Reset();
  void* spare = NewBlock(40);
  ReleaseBlock(spare, 40);
  FailHeapRequest(2);
  void* fromList = NewBlock(40);
  EXPECT_EQ(fromList, spare);
  EXPECT_EQ(probe::Run([] { NewBlock(40); }).ClassName, "EOutOfMemory");
  EXPECT_EQ(probe::Run([] { NewBlock(1000); }).ClassName, "EOutOfMemory");
  EXPECT_EQ(FailHeapRequest(0), 3u);
  ReleaseBlock(fromList, 40);
}

// Small blocks come from regions of the system's memory; when it gives no more,
// the request fails with the same location as any failed new block.
TEST(Heap, NoMoreMemoryFromTheSystemRaisesOutOfMemory) {
  fake::Reset();
  FailHeapRequest(1);
  const void* refused = probe::Run([] { NewBlock(8); }).Location;
  FailHeapRequest(0);
  fake::Sys().MemoryLeft = 0;
  std::vector<void*> blocks;
  probe::Raised raised = probe::Run([&] {
    for (;;) blocks.push_back(NewBlock(SmallBlockLimit));
  });
  EXPECT_EQ(raised.ClassName, "EOutOfMemory");
  EXPECT_EQ(raised.Location, refused);
  fake::Sys().MemoryLeft = SIZE_MAX;
  for (void* block : blocks) ReleaseBlock(block, SmallBlockLimit);
}

// Lengthening keeps the bytes, from small to small, small to large and large to larger.
TEST(Heap, LengthenedBlockKeepsItsBytes) {
  fake::Reset();
  const std::size_t sizes[] = {0, 16, 200, SmallBlockLimit, SmallBlockLimit + 1, 5000, 100000};
  unsigned char* block = nullptr;
  for (std::size_t i = 1; i < std::size(sizes); ++i) {
    block = static_cast<unsigned char*>(LengthenBlock(block, sizes[i - 1], sizes[i]));
    for (std::size_t at = 0; at < sizes[i - 1]; ++at)
      ASSERT_EQ(block[at], Pattern(at)) << sizes[i - 1] << " to " << sizes[i];
    for (std::size_t at = sizes[i - 1]; at < sizes[i]; ++at) block[at] = Pattern(at);
  }
  EXPECT_EQ(BlocksInUse(), 1u);
  ReleaseBlock(block, sizes[std::size(sizes) - 1]);
  EXPECT_EQ(BlocksInUse(), 0u);
}

// A large block is the system's own: its limit refuses one too large for what is
// left, new or lengthened, each with the location of its routine, and a released
// block goes back to the system.
TEST(Heap, LargeBlocksComeFromTheSystemAndGoBackToIt) {
  fake::Reset();
  const void* newLocation = probe::Run([] {
                              FailHeapRequest(1);
                              NewBlock(8);
                            }).Location;
  FailHeapRequest(0);
  fake::Sys().MemoryLeft = 10000;
  EXPECT_EQ(probe::Run([] { NewBlock(10001); }).Location, newLocation);
  void* block = NewBlock(6000);
  EXPECT_EQ(fake::Sys().MemoryLeft, 4000u);
  probe::Raised lengthen = probe::Run([&] { LengthenBlock(block, 6000, 12000); });
  EXPECT_EQ(lengthen.ClassName, "EOutOfMemory");
  EXPECT_NE(lengthen.Location, newLocation);
  ReleaseBlock(block, 6000);
  EXPECT_EQ(fake::Sys().MemoryLeft, 10000u);
  block = NewBlock(10000);  // all there is, now that the first went back
  ReleaseBlock(block, 10000);
  EXPECT_EQ(fake::Sys().MemoryTaken, (std::vector<std::size_t>{6000, 10000}));
  EXPECT_EQ(BlocksInUse(), 0u);
}

// After a reset the same requests ask the system for the same memory: the first
// region again at its first size, with nothing left over from before it: no free
// block, no rest of a region, no request counted.
TEST(Heap, ResetPutsTheHeapBackAsAtProcessStart) {
  auto requests = [] {
    fake::Reset();
    void* spare = NewBlock(40);
    for (int i = 0; i < 4000; ++i) NewBlock(SmallBlockLimit);  // regions grow past 1 MiB
    ReleaseBlock(spare, 40);
    std::vector<std::size_t> taken = fake::Sys().MemoryTaken;
    EXPECT_EQ(FailHeapRequest(0), 4001u);
    return taken;
  };
  std::vector<std::size_t> first = requests();
  EXPECT_EQ(requests(), first);
  EXPECT_GT(first.size(), 4u);
  EXPECT_EQ(first.front(), std::size_t{64} << 10);

  fake::Reset();
  EXPECT_EQ(BlocksInUse(), 0u);
  void* block = NewBlock(40);  // neither the spare of before nor the rest of a region
  EXPECT_EQ(fake::Sys().MemoryTaken, (std::vector<std::size_t>{std::size_t{64} << 10}));
  ReleaseBlock(block, 40);
}

}  // namespace
