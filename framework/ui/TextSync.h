#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Frameworks::UI::Utils {

// Each frame, copies targetText's string into text (only when it differs,
// so a steady text is neither copied nor laid out again). Does nothing
// while either is unset.
class TextSync : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> targetText;

    void OnFrame() override;
};

} // namespace Frameworks::UI::Utils
