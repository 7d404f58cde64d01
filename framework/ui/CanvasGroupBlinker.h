#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Frameworks::UI::Utils {

// Blinks the canvas group on its own object: each time more than `time`
// seconds of game time have gathered, the opacity flips between 1 and 0 and
// the count starts again from 0 (the excess is dropped).
class CanvasGroupBlinker : public engine::Behaviour {
public:
    // Taken from the same object at the first frame; without one, nothing blinks.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float time = 0.1f;
    float elapsedTime = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
};

} // namespace Frameworks::UI::Utils
