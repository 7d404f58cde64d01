#include "engine/core/StaticResets.h"
#include <algorithm>

namespace engine {

std::vector<StaticResets::Entry>& StaticResets::Entries() {
    // Never destroyed: static owners unregister during exit in any order.
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

void StaticResets::Register(void* owner, ResetFn reset) { Entries().push_back({owner, reset}); }

void StaticResets::Unregister(void* owner) {
    std::erase_if(Entries(), [owner](const Entry& e) { return e.owner == owner; });
}

void StaticResets::ResetAll() {
    for (const Entry& e : Entries()) e.reset(e.owner);
}

} // namespace engine
