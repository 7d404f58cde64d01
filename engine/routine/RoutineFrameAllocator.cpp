#include "engine/routine/RoutineFrameAllocator.h"
#include <new>

namespace engine {

namespace {

constexpr std::size_t GRANULE = 64;
constexpr std::size_t CLASS_COUNT = 16; // frames up to 1 KiB are recycled
constexpr int KEPT_PER_CLASS = 128;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    FreeBlock* heads[CLASS_COUNT] = {};
    int counts[CLASS_COUNT] = {};
};

FreeLists& Lists() {
    // Never destroyed: frames may be released by static destructors after the
    // thread's own objects are gone; the kept blocks stay reachable from here.
    thread_local FreeLists* lists = new FreeLists();
    return *lists;
}

#if defined(__SANITIZE_ADDRESS__)
// Recycled blocks would hide a use of a destroyed frame from the sanitizer.
constexpr bool RECYCLE = false;
#else
constexpr bool RECYCLE = true;
#endif

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE - 1; }

} // namespace

void* RoutineFrameAllocator::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!RECYCLE || size == 0 || c >= CLASS_COUNT) return ::operator new(size);
    FreeLists& lists = Lists();
    if (FreeBlock* b = lists.heads[c]) {
        lists.heads[c] = b->next;
        --lists.counts[c];
        return b;
    }
    return ::operator new((c + 1) * GRANULE);
}

void RoutineFrameAllocator::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!RECYCLE || size == 0 || c >= CLASS_COUNT) {
        ::operator delete(block);
        return;
    }
    FreeLists& lists = Lists();
    if (lists.counts[c] >= KEPT_PER_CLASS) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.heads[c];
    lists.heads[c] = b;
    ++lists.counts[c];
}

} // namespace engine
