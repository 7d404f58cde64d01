/*
 * Swaps a shared material for a private copy when enabled, using the material's name to tell
 * whether that has already happened.
 */
#include "framework/components/MaterialInstancer.h"
#include <memory>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Frameworks::Components::Utils {

bool MaterialInstancer::IsOwnCopyName(std::string_view materialName) {
    // The mark may stand anywhere in the name, and case counts: "Skin (Instance)" matches, "Skin
    // (instance)" does not.
    for (std::string_view mark : {"(Instance)", "(Copy)", "(Clone)"})
        if (materialName.find(mark) != std::string_view::npos) return true;
    return false;
}

void MaterialInstancer::OnEnabled() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const std::shared_ptr<engine::Material> shared = renderer->sharedMaterial();
    // Without the name test, enabling an object that already has its own copy would copy it again.
    if (!shared || IsOwnCopyName(shared->name)) return;
    renderer->SetMaterial(engine::Material::Instantiate(*shared));
    engine::Log::Info(SUCCESS_MESSAGE);
    // Nothing may touch this component after this call: it can be gone at once.
    engine::World::Current().DestroyImmediate(this);
}

} // namespace Frameworks::Components::Utils
