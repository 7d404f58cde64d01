/*
 * Keeps owned templates in the order added and finds them by a linear name search, the first match
 * winning.
 */
#include "engine/core/AssetStore.h"

namespace engine {

GameObject* AssetStore::Add(std::unique_ptr<GameObject> templ) {
    GameObject* raw = templ.get();
    _templates.push_back(std::move(templ));
    return raw;
}

GameObject* AssetStore::Find(std::string_view name) const {
    for (const auto& t : _templates)
        if (t->name == name) return t.get();
    return nullptr;
}

} // namespace engine
