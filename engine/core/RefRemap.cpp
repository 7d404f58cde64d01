/*
 * Translates handles into a copied tree to the handles of its copy. Constructing a remap makes it
 * the thread's active one and claims the buffer of its nesting level; destroying it brings back
 * the previous one, so remaps must end in the reverse order of their creation.
 */
#include "engine/core/RefRemap.h"
#include <algorithm>

namespace engine {

thread_local const RefRemap* RefRemap::_active = nullptr;
thread_local ObjectHandle RefRemap::_pending{};
thread_local std::vector<std::vector<RefRemap::Entry>> RefRemap::_buffers;
thread_local std::size_t RefRemap::_depth = 0;

RefRemap::RefRemap() : _level(_depth++), _previous(_active) {
    if (_buffers.size() <= _level) _buffers.resize(_level + 1);
    _buffers[_level].clear();
    _active = this;
}

RefRemap::~RefRemap() {
    _active = _previous;
    --_depth;
}

void RefRemap::Add(ObjectHandle source, ObjectHandle copy) {
    Entries().push_back({source, copy});
    _sorted = false;
}

ObjectHandle RefRemap::Map(ObjectHandle h) const {
    std::vector<Entry>& entries = Entries();
    if (!_sorted) {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.source.index < b.source.index; });
        _sorted = true;
    }
    const auto it = std::lower_bound(entries.begin(), entries.end(), h.index,
                                     [](const Entry& e, std::uint32_t index) { return e.source.index < index; });
    // A handle that was never added, or whose generation differs, comes back unchanged.
    if (it == entries.end() || it->source.index != h.index || it->source.generation != h.generation) return h;
    return it->copy;
}

} // namespace engine
