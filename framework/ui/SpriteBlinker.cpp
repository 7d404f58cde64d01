/*
 * Alternates a frame that flips the colour with one that only clears flag.
 */
#include "framework/ui/SpriteBlinker.h"
#include "engine/core/GameObject.h"

namespace Frameworks::UI::Utils {

void SpriteBlinker::OnCreate() { spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SpriteBlinker::OnFrame() {
    if (flag) {
        flag = false;
        return;
    }
    engine::SpriteRenderer* sprite = spriteRenderer.Get();
    if (!sprite) return;
    // Decided by the current alpha, so a colour set from elsewhere steers the next flip.
    sprite->color = sprite->color.a > 0.5f ? engine::Color::Clear() : engine::Color::White();
    flag = true;
}

} // namespace Frameworks::UI::Utils
