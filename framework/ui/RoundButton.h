#pragma once
#include "framework/ui/HSBTint.h"
#include "framework/ui/UIButton.h"

namespace Frameworks::UI::Prefabs {

// A UIButton whose image colour is shifted by hue, saturation and brightness
// on a private copy of a material.
class RoundButton : public Utils::UIButton, public HSBTint {
public:
    // Takes a fresh copy of HSBMaterial and writes the three fields to it;
    // raises an error without HSBMaterial.
    void OnEnabled() override;
};

} // namespace Frameworks::UI::Prefabs
