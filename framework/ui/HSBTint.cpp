/*
 * Gives a widget its own tinted material, so changing its colour leaves the shared template alone.
 * The copy must exist before the fields are written, because the setters do nothing without one.
 */
#include "framework/ui/HSBTint.h"
#include <stdexcept>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Frameworks::UI::Prefabs {

void HSBTint::TakeMaterialCopy(const engine::Component& self, const char* widgetName) {
    if (!image) image = self.GetComponent<engine::Image>();
    // Checked before the copy is made, so after this error the previous material stays in place.
    if (!HSBMaterial)
        throw std::invalid_argument("[" + std::string(widgetName) + "] HSBMaterial is not set on '" +
                                    self.gameObject().name + "'.");
    material = engine::Material::Instantiate(*HSBMaterial);
    // The image draws with the copy, so the tint written to it shows.
    if (engine::Image* target = image.Get()) target->material = material;
    SetMaterialHue(Hue);
    SetMaterialSaturation(Saturation);
    SetMaterialBrightness(Brightness);
}

} // namespace Frameworks::UI::Prefabs
