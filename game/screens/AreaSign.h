#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// One numbered area of an AreaIndicator; it rests at scale 0.9.
class AreaSign : public engine::Behaviour {
public:
    static constexpr float REST_SCALE = 0.9f;
    static constexpr float CLEAR_SCALE = 1.4f;
    static constexpr float CLEARED_SCALE = 1.1f;
    static constexpr float CLEAR_DURATION = 0.5f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::ParticleSystem> effect;

    // Shows num in decimal.
    void SetNumber(int num);
    // Marks the area done: the effect plays, the fill turns red and the text
    // white, and the sign jumps to 1.4 and settles at 1.1 over 0.5 s.
    void Clear();

    void OnCreate() override;
};
