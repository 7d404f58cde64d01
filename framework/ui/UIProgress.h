#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Frameworks::UI::Components {

// A progress bar made of three images. The progress is the fill's local x
// scale, so the bar grows from the fill's pivot. `fill` is required scene
// content: reading or writing the progress without it is a raised error.
class UIProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Image> outline;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> fill;

    float progress() const;
    // Sets the fill's local x scale, keeping its y and z scale.
    void SetProgress(float value);
};

} // namespace Frameworks::UI::Components
