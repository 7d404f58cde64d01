#pragma once
#include <memory>
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasMaterial.h"
#include "engine/ui/Image.h"

namespace engine {
class Component;
}

namespace Frameworks::UI::Prefabs {

// The hue, saturation and brightness tint that RoundButton and RoundTag add to their component base: an
// image whose colour is shifted on a private copy of a material.
class HSBTint {
public:
    static constexpr const char* HUE = engine::CanvasMaterial::HUE;
    static constexpr const char* SATURATION = engine::CanvasMaterial::SATURATION;
    static constexpr const char* BRIGHTNESS = engine::CanvasMaterial::BRIGHTNESS;

    // Template whose shader takes "_Hue", "_Saturation" and "_Brightness"; required.
    std::shared_ptr<const engine::Material> HSBMaterial;
    // Found on the same object when not set.
    engine::Ref<engine::Image> image;
    // This widget's own copy of HSBMaterial, made each time it is enabled and
    // given to the image, which draws with it.
    std::shared_ptr<engine::Material> material;
    float Hue = 0;
    float Saturation = 1;
    float Brightness = 1;

    // The material's own values, read and written directly (the fields stay as
    // they are); 0 and no write before the first enabling.
    float materialHue() const { return material ? material->GetFloat(HUE) : 0.0f; }
    void SetMaterialHue(float value) {
        if (material) material->SetFloat(HUE, value);
    }
    float materialSaturation() const { return material ? material->GetFloat(SATURATION) : 0.0f; }
    void SetMaterialSaturation(float value) {
        if (material) material->SetFloat(SATURATION, value);
    }
    float materialBrightness() const { return material ? material->GetFloat(BRIGHTNESS) : 0.0f; }
    void SetMaterialBrightness(float value) {
        if (material) material->SetFloat(BRIGHTNESS, value);
    }

protected:
    // The enabling step of the widget `self` (named `widgetName` in errors): takes the image on its
    // object when none is set, a fresh copy of HSBMaterial, gives it to the image and writes the
    // three fields to it; raises an error without HSBMaterial.
    void TakeMaterialCopy(const engine::Component& self, const char* widgetName);
};

} // namespace Frameworks::UI::Prefabs
