#pragma once

namespace engine {
class GameObject;
}

// The game's particle effect templates, looked up by name when played:
// "MetalHitEffect" (sparks off a metal wall) and "CoinGetEffect" (a golden
// burst). Both are pooled, so playing them makes no object.
class EffectTemplates {
public:
    EffectTemplates() = delete;
    static engine::GameObject* MakeMetalHitEffect();
    static engine::GameObject* MakeCoinGetEffect();
};
