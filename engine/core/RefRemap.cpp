#include "engine/core/RefRemap.h"

namespace engine {

thread_local const RefRemap* RefRemap::_active = nullptr;
thread_local ObjectHandle RefRemap::_pending{};

RefRemap::RefRemap() : _previous(_active) { _active = this; }

RefRemap::~RefRemap() { _active = _previous; }

ObjectHandle RefRemap::Map(ObjectHandle h) const {
    auto it = _map.find(h.index);
    if (it == _map.end() || it->second.source.generation != h.generation) return h;
    return it->second.copy;
}

} // namespace engine
