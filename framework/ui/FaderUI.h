#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Frameworks::UI::Components {

// The full-screen black cover that fades the scene in and out. Its opacity
// never changes its object's activity. canvasGroup is required scene content.
class FaderUI : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    float alpha() const;
    void SetAlpha(float value);
    // True from alpha 0.5 up; writing gives alpha 1 or 0.
    bool visible() const;
    void SetVisible(bool value);

    // Animates the cover to 0 (the scene shows) over `time` seconds, linearly, without owner.
    void FadeIn(float time);
    // Animates the cover to 1 (the screen goes black) over `time` seconds, linearly, without owner.
    void FadeOut(float time);

    void OnCreate() override;

private:
    void FadeTo(float end, float time);
};

} // namespace Frameworks::UI::Components
