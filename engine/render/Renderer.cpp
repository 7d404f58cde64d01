#include "engine/render/Renderer.h"
#include <utility>
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Enabled renderers in the order they were enabled; the drawing backends
// read it instead of walking the scenes.
std::vector<Ref<Renderer>>& Registry() {
    // Never destroyed: renderers may be disabled during exit in any order.
    static auto* renderers = [] {
        auto* v = new std::vector<Ref<Renderer>>();
        v->reserve(256);
        return v;
    }();
    return *renderers;
}

} // namespace

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), sortingOrder(other.sortingOrder), sortingLayerName(other.sortingLayerName),
      _materials(other._materials), _owned(other._materials.size(), 0) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (_materials.empty()) {
        _materials.push_back(std::move(value));
        _owned.push_back(0);
        return;
    }
    _materials.front() = std::move(value);
    _owned.front() = 0;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    _materials = std::move(value);
    _owned.assign(_materials.size(), 0);
}

std::shared_ptr<Material> Renderer::material() {
    if (_materials.empty()) return nullptr;
    MakeOwn(0);
    return _materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(std::move(value));
    _owned.front() = _materials.front() ? 1 : 0;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) MakeOwn(i);
    return _materials;
}

int Renderer::layer() const { return gameObject().layer; }

void Renderer::MakeOwn(std::size_t index) {
    if (_owned[index] || !_materials[index]) return;
    _materials[index] = Material::Instantiate(*_materials[index]);
    _owned[index] = 1;
}

std::size_t Renderer::GetAllRenderers(std::vector<Ref<Renderer>>& out) {
    out.clear();
    for (const Ref<Renderer>& r : Registry())
        if (const Renderer* p = r.Get(); p && p->IsActiveAndEnabled()) out.push_back(r);
    return out.size();
}

void Renderer::OnEnabled() {
    auto& renderers = Registry();
    std::erase_if(renderers, [this](const Ref<Renderer>& r) { return !r.IsAlive() || r.Get() == this; });
    renderers.emplace_back(this);
}

void Renderer::OnDisabled() {
    std::erase_if(Registry(), [this](const Ref<Renderer>& r) { return !r.IsAlive() || r.Get() == this; });
}

} // namespace engine
