#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn in the 3D scene: an enabled flag, a list of
// material slots and a sorting order; the layer is its object's. Shared
// materials are used as they are; `material()` gives the renderer its own
// copy of the first one, made on first access and kept. A copy of the
// renderer (Instantiate) shares the same materials and owns none of them.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    // Within the sorting layer, lower orders draw first.
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // The first slot, or null when the renderer has none.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (adds it when there is none); not owned.
    void SetSharedMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);

    // The renderer's own copy of the first material ("<name> (Instance)"),
    // made on first access and then kept; null when there is no material.
    std::shared_ptr<Material> material();
    // Takes `value` as the renderer's own first material (no copy is made).
    void SetMaterial(std::shared_ptr<Material> value);
    // Own copies of every slot, made where missing.
    const std::vector<std::shared_ptr<Material>>& materials();
    // True when slot `index` holds a copy that belongs to this renderer.
    bool OwnsMaterial(std::size_t index = 0) const { return index < _owned.size() && _owned[index] != 0; }

    int layer() const;

    // Fills `out` with every active and enabled renderer, in the order they
    // were enabled; returns the count. Reuses `out`'s storage.
    static std::size_t GetAllRenderers(std::vector<Ref<Renderer>>& out);

    void OnEnabled() final;
    void OnDisabled() final;

private:
    static constexpr std::size_t NOT_REGISTERED = static_cast<std::size_t>(-1);

    void MakeOwn(std::size_t index);
    void MarkOwn(std::size_t index);
    // Leaves the enabled list in constant time: the entry becomes a hole.
    void Unregister();
    // Drops the holes of the enabled list, keeping the order.
    static void Squeeze();

    std::vector<std::shared_ptr<Material>> _materials;
    // One flag per slot that holds an own copy; slots past its end own nothing,
    // so a renderer that owns nothing (every copy) keeps it empty.
    std::vector<std::uint8_t> _owned;
    // Where this renderer sits in the enabled list; a copy starts unregistered.
    std::size_t _registryIndex = NOT_REGISTERED;
};

} // namespace engine
