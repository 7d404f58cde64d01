#pragma once
#include <cstddef>

// Heap use of the whole process, counted at the allocator: every call of
// malloc, calloc, realloc, memalign, aligned_alloc, posix_memalign, valloc
// or pvalloc that asks for memory counts one, whoever makes it (operator
// new, the standard library, Bullet, OpenAL, a GL driver). Linking this
// file replaces the C allocator's entry points with counting ones that hand
// on to the C library's own; under AddressSanitizer the sanitizer's
// allocator hooks count instead. Benchmarks and tests read it before and
// after the frames they measure.

// Heap calls so far.
std::size_t AllocationCount();
// Bytes held by live heap blocks now, and the most held at any moment
// since the start (or since ResetHeapPeak), as the allocator sizes them.
std::size_t HeapBytesLive();
std::size_t HeapBytesPeak();
void ResetHeapPeak();

// While watched, every heap call also calls WatchedHeapCall, a function
// that does nothing and is never inlined: a debugger breaks there to see
// who allocates inside the watched span (bench/support/frame-allocations.gdb).
void WatchHeapCalls(bool on);
extern "C" void WatchedHeapCall(std::size_t bytes);
