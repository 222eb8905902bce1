// Linked only into roster_heapfail, a test build of the program: before main runs,
// it tells the heap which request is to fail, so that a sweep can fail each in turn.
//   ROSTER_FAIL_HEAP_REQUEST=k    the k-th heap request and every later one fail (0: none)
//   ROSTER_HEAP_REQUESTS_FILE=p   when the process ends, the number of requests goes to p
//   ROSTER_HEAP_ROUTINES_FILE=p   at once, the report location of each heap routine goes
//                                 to p, one "name location" line each

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "support/heap.h"
#include "support/number_text.h"

namespace {

const char* RequestsFile = nullptr;

void WriteRequests() {
  unsigned long long made = FailHeapRequest(0);
  if (std::FILE* file = std::fopen(RequestsFile, "w")) {
    std::fprintf(file, "%llu\n", made);
    std::fclose(file);
  }
}

// A routine raises out of memory with its own address as the location.
void WriteRoutines(const char* path) {
  const struct {
    const char* Name;
    const void* Address;
  } routines[] = {{"NewBlock", reinterpret_cast<const void*>(&NewBlockSlow)},
                  {"LengthenBlock", reinterpret_cast<const void*>(&LengthenBlock)}};
  if (std::FILE* file = std::fopen(path, "w")) {
    for (const auto& routine : routines) {
      char location[9] = {};
      FormatHex8(platform::ModuleOffset(routine.Address), location);
      std::fprintf(file, "%s %s\n", routine.Name, location);
    }
    std::fclose(file);
  }
}

struct HeapPlan {
  HeapPlan() {
    const char* request = std::getenv("ROSTER_FAIL_HEAP_REQUEST");
    FailHeapRequest(request != nullptr ? std::strtoull(request, nullptr, 10) : 0);
    RequestsFile = std::getenv("ROSTER_HEAP_REQUESTS_FILE");
    if (RequestsFile != nullptr) std::atexit(WriteRequests);
    if (const char* routines = std::getenv("ROSTER_HEAP_ROUTINES_FILE")) WriteRoutines(routines);
  }
};

HeapPlan plan;

}  // namespace
