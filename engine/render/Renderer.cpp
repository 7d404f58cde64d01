#include "engine/render/Renderer.h"
#include <utility>
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Enabled renderers in the order they were enabled; the drawing backends
// read it instead of walking the scenes. A renderer knows its index, so
// leaving is constant time: its entry becomes a null hole, and the holes are
// squeezed out (order kept) once they are the larger part, or when the list
// is read. Plain handles, so moving entries never redirects one.
struct EnabledList {
    std::vector<ObjectHandle> entries;
    std::size_t holes = 0;
};

EnabledList& Registry() {
    // Never destroyed: renderers may be disabled during exit in any order.
    static auto* list = [] {
        auto* l = new EnabledList();
        l->entries.reserve(256);
        return l;
    }();
    return *list;
}

// The smallest hole count worth a squeeze, so small lists are not rewritten on every disable.
constexpr std::size_t MIN_HOLES_TO_SQUEEZE = 64;

} // namespace

// The copy owns none of the materials, so its ownership flags start empty.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      sortingOrder(other.sortingOrder),
      sortingLayerName(other.sortingLayerName),
      _materials(other._materials) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (_materials.empty()) {
        _materials.push_back(std::move(value));
        return;
    }
    _materials.front() = std::move(value);
    if (!_owned.empty()) _owned.front() = 0;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    _materials = std::move(value);
    _owned.clear();
}

std::shared_ptr<Material> Renderer::material() {
    if (_materials.empty()) return nullptr;
    MakeOwn(0);
    return _materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(std::move(value));
    if (_materials.front()) MarkOwn(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) MakeOwn(i);
    return _materials;
}

int Renderer::layer() const { return gameObject().layer; }

void Renderer::MarkOwn(std::size_t index) {
    if (_owned.size() <= index) _owned.resize(_materials.size(), 0);
    _owned[index] = 1;
}

void Renderer::MakeOwn(std::size_t index) {
    if (OwnsMaterial(index) || !_materials[index]) return;
    _materials[index] = Material::Instantiate(*_materials[index]);
    MarkOwn(index);
}

void Renderer::Squeeze() {
    EnabledList& list = Registry();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        auto* r = static_cast<Renderer*>(Object::Resolve(list.entries[i]));
        // Dead entries (a renderer freed without its disable step) go too.
        if (!r || r->_registryIndex != i) continue;
        r->_registryIndex = kept;
        list.entries[kept++] = list.entries[i];
    }
    list.entries.resize(kept);
    list.holes = 0;
}

std::size_t Renderer::GetAllRenderers(std::vector<Ref<Renderer>>& out) {
    out.clear();
    if (Registry().holes > 0) Squeeze();
    for (ObjectHandle h : Registry().entries)
        if (auto* p = static_cast<Renderer*>(Object::Resolve(h)); p && p->IsActiveAndEnabled()) out.emplace_back(p);
    return out.size();
}

void Renderer::Unregister() {
    EnabledList& list = Registry();
    if (_registryIndex < list.entries.size() && list.entries[_registryIndex] == Handle()) {
        list.entries[_registryIndex] = {};
        ++list.holes;
    }
    _registryIndex = NOT_REGISTERED;
}

void Renderer::OnEnabled() {
    // Enabled again: to the end of the list, as if enabled for the first time.
    Unregister();
    EnabledList& list = Registry();
    _registryIndex = list.entries.size();
    list.entries.push_back(Handle());
}

void Renderer::OnDisabled() {
    Unregister();
    const EnabledList& list = Registry();
    if (list.holes >= MIN_HOLES_TO_SQUEEZE && list.holes * 2 > list.entries.size()) Squeeze();
}

} // namespace engine
