#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Frameworks::UI::Utils {

// Blinks the sprite on its own object two frames on, two frames off: every
// second frame the colour becomes transparent black when its alpha was above
// 0.5, else opaque white. The sprite's own colour is lost at the first flip.
class SpriteBlinker : public engine::Behaviour {
public:
    // Taken from the same object at creation; without one, nothing blinks.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    // Set on the frames that flipped the colour.
    bool flag = false;

    void OnCreate() override;
    void OnFrame() override;
};

} // namespace Frameworks::UI::Utils
