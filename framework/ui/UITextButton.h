#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"

namespace Frameworks::UI::Utils {

// A UIButton with a label; it behaves exactly as the plain button.
class UITextButton : public UIButton {
public:
    engine::Ref<engine::Text> text;
};

} // namespace Frameworks::UI::Utils
