/* The floor that roster is measured against: its system calls and nothing else.
   Reads input.txt in 128-byte blocks to the end, writes the expected output
   (mapped from the file named by argv[1]) in 128-byte writes, reads one block of
   standard input, writes the last partial block, exits: the order in which
   roster makes the same calls with standard output redirected. No parsing, no
   formatting, no allocation.

   Given a second argument N, it also takes N linked 88-byte blocks once it has
   read, the way roster's heap takes its records: cut in order from regions of up
   to 4 MiB, in huge pages where they are whole ones. That is the memory that a
   roster of N students needs whatever its code, shown apart from the floor. */

#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { Block = 128, RecordSize = 88 };

static const size_t LargestRegion = (size_t)4 << 20, HugePage = (size_t)2 << 20;
static size_t regionSize = (size_t)64 << 10;
static char *regionNext, *regionEnd;

/* One record, from a new region when the current one is used up. Regions double
   from 64 KiB to 4 MiB, and those of whole huge pages are aligned and ask for them. */
static void* TakeRecord(void) {
  if ((size_t)(regionEnd - regionNext) < RecordSize) {
    char* mapped = mmap(NULL, regionSize + HugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return NULL;
    regionNext = (char*)(((uintptr_t)mapped + HugePage - 1) & ~(uintptr_t)(HugePage - 1));
    regionEnd = regionNext + regionSize;
    if (regionSize % HugePage == 0) madvise(regionNext, regionSize, MADV_HUGEPAGE);
    if (regionSize < LargestRegion) regionSize *= 2;
  }
  void* record = regionNext;
  regionNext += RecordSize;
  return record;
}

static void WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(1, bytes, size);
    if (n <= 0) _exit(1);
    bytes += n;
    size -= (size_t)n;
  }
}

int main(int argc, char** argv) {
  _Alignas(Block) char buffer[Block]; /* aligned to its size, as roster's buffers are */
  if (argc < 2 || argc > 3) return 2;
  long records = argc == 3 ? atol(argv[2]) : 0;

  int input = open("input.txt", O_RDONLY);
  if (input < 0) return 1;
  void* last = NULL;
  while (read(input, buffer, Block) > 0) {
  }
  for (long i = 0; i < records; ++i) {
    void** record = TakeRecord();
    if (record == NULL) return 1;
    *record = last;
    last = record;
  }
  close(input);

  int expected = open(argv[1], O_RDONLY);
  struct stat info;
  if (expected < 0 || fstat(expected, &info) != 0) return 1;
  size_t size = (size_t)info.st_size;
  const char* bytes = NULL;
  if (size > 0) bytes = mmap(NULL, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, expected, 0);
  if (bytes == MAP_FAILED) return 1;
  size_t full = size - size % Block;
  for (size_t at = 0; at < full; at += Block) WriteAll(bytes + at, Block);

  (void)read(0, buffer, Block);
  WriteAll(bytes + full, size - full);
  return 0;
}
