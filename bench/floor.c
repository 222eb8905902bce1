/* The floor that roster is measured against: its system calls and nothing else.
   Reads input.txt in 128-byte blocks to the end, writes the expected output
   (mapped from the file named by the first argument) in 128-byte writes, reads
   one block of standard input, writes the last partial block, exits: the order
   in which roster makes the same calls with standard output redirected. No
   parsing, no formatting, no allocation.

   Given a second argument N, it also builds N linked 88-byte records the way
   roster's heap and reader build them: cut in order from regions doubling from
   64 KiB to 4 MiB (in huge pages where they are whole ones, on Linux), one filled
   from the bytes just read for each student as the reading goes, and each read
   back, in list order, as the writing goes. That is the work with memory that a
   roster of N students needs whatever its code (floor+records), shown apart from
   the floor.

   One program for both systems: the few system calls below come in a POSIX and a
   Win32 form, and the rest is shared. On Windows it is built without the C runtime
   (see bench/bench_windows.py), so that it loads no DLL but KERNEL32. */

#include <stddef.h>
#include <stdint.h>

enum { Block = 128, RecordSize = 88 };

static const size_t LargestRegion = (size_t)4 << 20;

#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

typedef HANDLE File;

static int OpenForReading(const char* name, File* file) {
  *file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, NULL);
  return *file != INVALID_HANDLE_VALUE;
}

static long ReadBlock(File file, char* buffer) {
  DWORD got = 0;
  return ReadFile(file, buffer, Block, &got, NULL) ? (long)got : -1;
}

static void CloseFile(File file) { CloseHandle(file); }

static long long SizeOf(File file) {
  LARGE_INTEGER length;
  return GetFileSizeEx(file, &length) ? (long long)length.QuadPart : 0;
}

static File StandardInput(void) { return GetStdHandle(STD_INPUT_HANDLE); }

static void WriteAll(const char* bytes, size_t size) {
  static HANDLE out;
  if (out == NULL) out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(out, bytes, (DWORD)size, &written, NULL) || written == 0) ExitProcess(1);
    bytes += written;
    size -= written;
  }
}

/* The whole file, mapped and read in once, so that writing it takes no page faults. */
static const char* MapWhole(const char* name, size_t* size) {
  HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  LARGE_INTEGER length;
  if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &length)) return NULL;
  *size = (size_t)length.QuadPart;
  if (*size == 0) return "";
  HANDLE mapping = CreateFileMappingA(file, NULL, PAGE_READONLY, 0, 0, NULL);
  const char* bytes = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : NULL;
  if (bytes == NULL) return NULL;
  volatile char sink = 0;
  for (size_t at = 0; at < *size; at += 4096) sink ^= bytes[at];
  (void)sink;
  return bytes;
}

/* A region as roster's heap takes one on Windows. */
static char* TakeRegion(size_t size) {
  return VirtualAlloc(NULL, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

#else

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

typedef int File;

static int OpenForReading(const char* name, File* file) {
  *file = open(name, O_RDONLY);
  return *file >= 0;
}

static long ReadBlock(File file, char* buffer) { return (long)read(file, buffer, Block); }

static void CloseFile(File file) { close(file); }

static long long SizeOf(File file) {
  struct stat info;
  return fstat(file, &info) == 0 ? (long long)info.st_size : 0;
}

static File StandardInput(void) { return 0; }

static void WriteAll(const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(1, bytes, size);
    if (n <= 0) _exit(1);
    bytes += n;
    size -= (size_t)n;
  }
}

static const char* MapWhole(const char* name, size_t* size) {
  int file = open(name, O_RDONLY);
  struct stat info;
  if (file < 0 || fstat(file, &info) != 0) return NULL;
  *size = (size_t)info.st_size;
  if (*size == 0) return "";
  const char* bytes = mmap(NULL, *size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
  return bytes == MAP_FAILED ? NULL : bytes;
}

/* A region as roster's heap takes one on Linux: those of whole huge pages are
   aligned to them and ask for them. */
static char* TakeRegion(size_t size) {
  const size_t hugePage = (size_t)2 << 20;
  char* mapped =
      mmap(NULL, size + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return NULL;
  char* region = (char*)(((uintptr_t)mapped + hugePage - 1) & ~(uintptr_t)(hugePage - 1));
  if (size % hugePage == 0) madvise(region, size, MADV_HUGEPAGE);
  return region;
}

#endif

static size_t regionSize = (size_t)64 << 10;
static char *regionNext, *regionEnd;

/* One record, from a new region when the current one is used up. Regions double
   from 64 KiB to 4 MiB. */
static struct Record* TakeRecord(void) {
  if ((size_t)(regionEnd - regionNext) < RecordSize) {
    regionNext = TakeRegion(regionSize);
    if (regionNext == NULL) return NULL;
    regionEnd = regionNext + regionSize;
    if (regionSize < LargestRegion) regionSize *= 2;
  }
  void* record = regionNext;
  regionNext += RecordSize;
  return (struct Record*)record;
}

/* A record as roster's: 80 bytes of fields, then the link to the next. */
typedef struct Record {
  uint64_t Fields[10];
  struct Record* Next;
} Record;

_Static_assert(sizeof(Record) == RecordSize, "a record is roster's 88 bytes");

/* The records are spread over the blocks in proportion: the i-th of a count of
   blocks (1 up) takes the records up to this many in all. */
static long RecordsBy(long records, long block, long blocks) {
  return blocks == 0 ? records : (long)((long long)records * block / blocks);
}

/* The whole run; the exit code. */
static int Floor(const char* expectedName, long records) {
  /* Aligned to its size, as roster's buffers are. */
  _Alignas(Block) uint64_t words[Block / 8];
  char* buffer = (char*)words;
  File input;
  if (!OpenForReading("input.txt", &input)) return 1;
  long long inputSize = SizeOf(input);
  long inputBlocks = (long)((inputSize + Block - 1) / Block), block = 0, made = 0;
  Record first, *last = &first;
  first.Next = NULL;
  while (ReadBlock(input, buffer) > 0) {
    /* The records of the students read with this block, filled from its bytes. */
    for (long until = RecordsBy(records, ++block, inputBlocks); made < until; ++made) {
      Record* record = TakeRecord();
      if (record == NULL) return 1;
#pragma GCC unroll 10
      for (int i = 0; i < 10; ++i) record->Fields[i] = words[i] + (uint64_t)made;
      record->Next = NULL;
      last->Next = record;
      last = record;
    }
  }
  CloseFile(input);

  size_t size = 0;
  const char* bytes = MapWhole(expectedName, &size);
  if (bytes == NULL) return 1;
  size_t full = size - size % Block;
  long blocks = (long)(full / Block);
  uint64_t sum = 0;
  const Record* record = first.Next;
  for (long at = 0, read = 0; at < blocks; ++at) {
    /* The records of the students whose lines this block holds, read back. */
    for (long until = RecordsBy(made, at + 1, blocks); read < until; ++read) {
#pragma GCC unroll 10
      for (int i = 0; i < 10; ++i) sum += record->Fields[i];
      record = record->Next;
    }
    WriteAll(bytes + (size_t)at * Block, Block);
  }

  (void)ReadBlock(StandardInput(), buffer);
  WriteAll(bytes + full, size - full);
  return sum == 1 ? 3 : 0; /* the sum is used, so the reading back is kept */
}

static long Number(const char* digits) {
  long value = 0;
  for (; *digits >= '0' && *digits <= '9'; ++digits) value = value * 10 + (*digits - '0');
  return value;
}

#ifdef _WIN32

/* The next word of a command line, in place: words are parted by blanks, and a
   word in double quotes may hold blanks. Null when none is left. */
static char* NextWord(char** line) {
  char* at = *line;
  while (*at == ' ' || *at == '\t') ++at;
  if (*at == '\0') return NULL;
  char end = ' ';
  if (*at == '"') {
    end = '"';
    ++at;
  }
  char* word = at;
  while (*at != '\0' && *at != end && !(end == ' ' && *at == '\t')) ++at;
  if (*at != '\0') *at++ = '\0';
  *line = at;
  return word;
}

/* The entry point, in place of the C runtime's: the command line is taken apart here. */
void FloorStart(void) {
  char* line = GetCommandLineA();
  char* words[4];
  int count = 0;
  while (count < 4 && (words[count] = NextWord(&line)) != NULL) ++count;
  if (count < 2 || count > 3) ExitProcess(2);
  ExitProcess((UINT)Floor(words[1], count == 3 ? Number(words[2]) : 0));
}

#else

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return 2;
  return Floor(argv[1], argc == 3 ? Number(argv[2]) : 0);
}

#endif
