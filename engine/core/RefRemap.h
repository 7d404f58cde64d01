#pragma once
#include <unordered_map>
#include "engine/core/Object.h"

namespace engine {

// While a tree is being copied, maps each source object's handle to the
// handle reserved for its copy. Every Ref copied during that time points
// into the copy when its target is inside the copied tree.
class RefRemap {
public:
    RefRemap();
    ~RefRemap();
    RefRemap(const RefRemap&) = delete;
    RefRemap& operator=(const RefRemap&) = delete;

    void Add(ObjectHandle source, ObjectHandle copy) { _map[source.index] = {source, copy}; }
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
    std::unordered_map<std::uint32_t, Entry> _map;
    const RefRemap* _previous;
    static thread_local const RefRemap* _active;
    static thread_local ObjectHandle _pending;
};

} // namespace engine
