#pragma once
#include <cstddef>

// Heap allocations made by the process so far (every form of global
// operator new counts one). Benchmarks read it before and after their
// timed loop to report allocations per frame.
std::size_t AllocationCount();
