/*
 * Sets the colour first, lets SetAlpha show the object, and leaves the way down to 0 to DOFade.
 */
#include "framework/ui/TintUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIComponentExtensions.h"

namespace Frameworks::UI::Components {

void TintUI::Blink(engine::Color color, float startAlpha, float duration) {
    engine::Ref<engine::Image> image(GetComponent<engine::Image>());
    image->color = color;
    SetAlpha(startAlpha);
    UIComponentExtensions::DOFade(*this, 0, duration);
}

} // namespace Frameworks::UI::Components
