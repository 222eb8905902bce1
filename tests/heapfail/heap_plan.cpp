// Linked only into roster_heapfail, a test build of the program: before main runs,
// it tells the heap which request is to fail, so that a sweep can fail each in turn.
//   ROSTER_FAIL_HEAP_REQUEST=k    the k-th heap request and every later one fail (0: none)
//   ROSTER_HEAP_REQUESTS_FILE=p   when the process ends, the number of requests goes to p

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/heap.h"

namespace {

const char* RequestsFile = nullptr;

void WriteRequests() {
  unsigned long long made = FailHeapRequest(0);
  if (std::FILE* file = std::fopen(RequestsFile, "w")) {
    std::fprintf(file, "%llu\n", made);
    std::fclose(file);
  }
}

struct HeapPlan {
  HeapPlan() {
    const char* request = std::getenv("ROSTER_FAIL_HEAP_REQUEST");
    FailHeapRequest(request != nullptr ? std::strtoull(request, nullptr, 10) : 0);
    RequestsFile = std::getenv("ROSTER_HEAP_REQUESTS_FILE");
    if (RequestsFile != nullptr) std::atexit(WriteRequests);
  }
};

HeapPlan plan;

}  // namespace
