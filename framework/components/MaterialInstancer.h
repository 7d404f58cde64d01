#pragma once
#include <string_view>
#include "engine/core/Behaviour.h"

namespace Frameworks::Components::Utils {

// Gives its object's renderer an own copy of its first material, so a copy
// of a template can change its colours without touching the others. Each
// time it is enabled: a material whose name marks it as a copy ("(Instance)",
// "(Copy)", "(Clone)") is kept and the component stays; any other material
// is replaced by a new copy, the success is logged and the component
// removes itself at once. Without a renderer or a material it does nothing.
// The canvas's images and texts draw without materials, so only renderers
// are served.
class MaterialInstancer : public engine::Behaviour {
public:
    static constexpr const char* SUCCESS_MESSAGE = "[Material Instancer] Material Instancing succeed.";

    // True when a material of that name is already someone's own copy.
    static bool IsOwnCopyName(std::string_view materialName);

    void OnEnabled() override;
};

} // namespace Frameworks::Components::Utils
