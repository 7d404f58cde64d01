#pragma once
#include <cstddef>

namespace engine {

// Recycles coroutine frames by size class, so that routines made again and
// again (a child routine awaited in a loop) stop allocating once warm. Each
// thread keeps its own free lists; large frames go straight to the heap.
class RoutineFrameAllocator {
public:
    static void* Allocate(std::size_t size);
    // `size` must be the size given to Allocate.
    static void Release(void* block, std::size_t size) noexcept;
};

} // namespace engine
