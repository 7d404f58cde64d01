#pragma once
#include <memory>
#include <string_view>
#include <vector>
#include "engine/core/GameObject.h"

namespace engine {

// Holds templates outside every scene. Templates are never active in the
// hierarchy, never updated and never found by scene queries.
class AssetStore {
public:
    GameObject* Add(std::unique_ptr<GameObject> templ);
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return _templates; }
    void Clear() { _templates.clear(); }

private:
    std::vector<std::unique_ptr<GameObject>> _templates;
};

} // namespace engine
