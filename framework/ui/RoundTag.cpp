#include "framework/ui/RoundTag.h"
#include <stdexcept>
#include "engine/core/GameObject.h"

namespace Frameworks::UI::Prefabs {

void RoundTag::OnEnabled() {
    if (!image) image = GetComponent<engine::Image>();
    if (!HSBMaterial) throw std::invalid_argument("[RoundTag] HSBMaterial is not set on '" + gameObject().name + "'.");
    material = engine::Material::Instantiate(*HSBMaterial);
    SetMaterialHue(Hue);
    SetMaterialSaturation(Saturation);
    SetMaterialBrightness(Brightness);
}

} // namespace Frameworks::UI::Prefabs
