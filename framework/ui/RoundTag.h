#pragma once
#include <memory>
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/core/Behaviour.h"
#include "framework/ui/WidgetMaterial.h"

namespace Frameworks::UI::Prefabs {

// A plain image whose colour is shifted by hue, saturation and brightness on
// a private copy of a material.
class RoundTag : public engine::Behaviour {
public:
    // Template whose shader takes "_Hue", "_Saturation" and "_Brightness"; required.
    std::shared_ptr<const WidgetMaterial> HSBMaterial;
    // Found on the same object when not set.
    engine::Ref<engine::Image> image;
    // This widget's own copy of HSBMaterial, made each time it is enabled.
    std::shared_ptr<WidgetMaterial> material;
    float Hue = 0;
    float Saturation = 1;
    float Brightness = 1;

    // The material's own values, read and written directly (the fields stay as
    // they are); 0 and no write before the first enabling.
    float materialHue() const { return material ? material->GetFloat(WidgetMaterial::HUE) : 0.0f; }
    void SetMaterialHue(float value) { if (material) material->SetFloat(WidgetMaterial::HUE, value); }
    float materialSaturation() const { return material ? material->GetFloat(WidgetMaterial::SATURATION) : 0.0f; }
    void SetMaterialSaturation(float value) { if (material) material->SetFloat(WidgetMaterial::SATURATION, value); }
    float materialBrightness() const { return material ? material->GetFloat(WidgetMaterial::BRIGHTNESS) : 0.0f; }
    void SetMaterialBrightness(float value) { if (material) material->SetFloat(WidgetMaterial::BRIGHTNESS, value); }

    // Takes a fresh copy of HSBMaterial and writes the three fields to it;
    // raises an error without HSBMaterial.
    void OnEnabled() override;
};

} // namespace Frameworks::UI::Prefabs
