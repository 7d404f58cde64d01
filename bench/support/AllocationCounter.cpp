/*
 * Keeps process-wide heap totals in relaxed atomics and feeds them from one of two sources chosen
 * at compile time: allocator hooks under AddressSanitizer, or replacements for the C allocation
 * functions elsewhere. Both funnel into the same helpers, Called for the count and the watch, Held
 * and Released for the bytes. Held also raises the peak, so a block must be released with the size
 * it was held with or the live total drifts.
 */
#include "bench/support/AllocationCounter.h"
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define KL_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KL_SANITIZER_HEAP 1
#endif
#endif

namespace {

// Constant-initialised, so an allocation made before this file's dynamic initialisation already
// finds valid counters.
std::atomic<std::size_t> calls{0};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<bool> watching{false};

void Held(std::size_t bytes) {
    const std::size_t now = live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this thread has stored its total or
    // another has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
}

void Released(std::size_t bytes) { live.fetch_sub(bytes, std::memory_order_relaxed); }

void Called(std::size_t bytes) {
    calls.fetch_add(1, std::memory_order_relaxed);
    if (watching.load(std::memory_order_relaxed)) WatchedHeapCall(bytes);
}

} // namespace

std::size_t AllocationCount() { return calls.load(std::memory_order_relaxed); }
std::size_t HeapBytesLive() { return live.load(std::memory_order_relaxed); }
std::size_t HeapBytesPeak() { return peak.load(std::memory_order_relaxed); }
// The peak restarts at what is live now, not at zero, since those blocks are still held.
void ResetHeapPeak() { peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed); }
void WatchHeapCalls(bool on) { watching.store(on, std::memory_order_relaxed); }

extern "C" __attribute__((noinline)) void WatchedHeapCall(std::size_t bytes) {
    // Kept as a real call for the debugger to break on.
    asm volatile("" : : "r"(bytes) : "memory");
}

#ifdef KL_SANITIZER_HEAP

// The sanitizer owns malloc; its hooks see every block it hands out. GCC
// ships no header for its allocator interface, so the two calls used are
// declared here where none is found.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif

namespace {

void OnMalloc(const volatile void*, std::size_t size) {
    Called(size);
    Held(size);
}

void OnFree(const volatile void* p) {
    if (p) Released(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

// Initialising this constant is what registers the hooks; the value itself is not read.
const int installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);

} // namespace

#else

#include <errno.h>
#include <malloc.h>

// The C library's own allocator, which the counting entry points below hand on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

// The call counts even when p is null, but bytes are held only for a real block. They are the
// usable size, which can exceed what was asked, because free can learn only that size from the
// pointer.
void* Counted(void* p, std::size_t asked) {
    Called(asked);
    if (p) Held(malloc_usable_size(p));
    return p;
}

// Subtracting one flips the lowest set bit and those below it, so only a single-bit value leaves
// nothing: 8 & 7 is 0, but 24 & 23 is 16.
bool PowerOfTwo(std::size_t v) { return v != 0 && (v & (v - 1)) == 0; }

} // namespace

extern "C" {

void* malloc(std::size_t size) { return Counted(__libc_malloc(size), size); }

// The product goes only to the watch; the bytes held come from the block itself.
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size), count * size); }

void* realloc(void* p, std::size_t size) {
    if (!p) return malloc(size);
    // Read first, because p may no longer be valid after the resize.
    const std::size_t before = malloc_usable_size(p);
    void* q = __libc_realloc(p, size);
    if (q) {
        // Released before Counted adds the new size, so a resize from 100 to 150 usable bytes
        // raises the live total by 50 and the peak never sees both.
        Released(before);
        return Counted(q, size);
    }
    // Size 0 frees the block; a failed resize keeps it as it was.
    if (size == 0) Released(before);
    return q;
}

void free(void* p) {
    if (!p) return;
    // The size has to be read while the block still exists.
    Released(malloc_usable_size(p));
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size), size); }

// Going through memalign counts the call once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    // A null result for size 0 passes as success; on either error *out is left untouched.
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) { return Counted(__libc_valloc(size), size); }

void* pvalloc(std::size_t size) { return Counted(__libc_pvalloc(size), size); }

} // extern "C"

#endif
