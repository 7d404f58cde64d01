#pragma once
#include "engine/core/Behaviour.h"
#include "framework/ui/HSBTint.h"

namespace Frameworks::UI::Prefabs {

// A plain image whose colour is shifted by hue, saturation and brightness on
// a private copy of a material.
class RoundTag : public engine::Behaviour, public HSBTint {
public:
    // Takes a fresh copy of HSBMaterial and writes the three fields to it;
    // raises an error without HSBMaterial.
    void OnEnabled() override;
};

} // namespace Frameworks::UI::Prefabs
