#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/core/Object.h"

namespace engine {

// While a tree is being copied, maps each source object's handle to the
// handle reserved for its copy. Every Ref copied during that time points
// into the copy when its target is inside the copied tree. The entries live
// in a buffer kept per thread and nesting level, so a copy allocates nothing
// here once the buffer has grown to the largest tree copied.
class RefRemap {
public:
    RefRemap();
    ~RefRemap();
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    // Each source object once; every Add comes before the first Map.
    void Add(ObjectHandle source, ObjectHandle copy);
    // The active remap of this thread, or nullptr outside a copy.
    static const RefRemap* Active() { return _active; }
    ObjectHandle Map(ObjectHandle h) const;

    // The next Object constructed on this thread binds to this reserved handle.
    static void SetPendingHandle(ObjectHandle h) { _pending = h; }
    static ObjectHandle TakePendingHandle() {
        ObjectHandle h = _pending;
        _pending = {};
        return h;
    }

private:
    struct Entry {
        ObjectHandle source, copy;
    };
    std::vector<Entry>& Entries() const { return _buffers[_level]; }

    std::size_t _level;
    // Sorted by source index at the first Map.
    mutable bool _sorted = true;
    const RefRemap* _previous;
    static thread_local const RefRemap* _active;
    static thread_local ObjectHandle _pending;
    // One buffer per nesting level (a copy made while another is being made).
    static thread_local std::vector<std::vector<Entry>> _buffers;
    static thread_local std::size_t _depth;
};

} // namespace engine
