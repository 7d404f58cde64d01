// Preloaded into a program (LD_PRELOAD=.../libheapreport.so program ...), the
// allocation counter counts the whole process's heap, and this prints, as
// the program ends, the most bytes its live heap blocks held at any moment
// and how many heap calls it made, on standard error:
//   [HeapReport] peak 12345678 bytes in live heap blocks; 4567 heap calls
// tools/run-benchmarks.sh puts it beside the resident set of the same run.
#include <unistd.h>
#include <cstdio>
#include "bench/support/AllocationCounter.h"

namespace {

__attribute__((destructor)) void Report() {
    // Formatted on the stack and written directly: nothing here takes the heap.
    char line[160];
    const int n = std::snprintf(line, sizeof line, "[HeapReport] peak %zu bytes in live heap blocks; %zu heap calls\n",
                                HeapBytesPeak(), AllocationCount());
    if (n > 0) (void)!::write(STDERR_FILENO, line, static_cast<std::size_t>(n));
}

} // namespace
