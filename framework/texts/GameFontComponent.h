#pragma once
#include <memory>
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/texts/GameFontData.h"

namespace Frameworks::GameTexts {

// Sets the text element on its object to the current language's font at its
// first frame and at the game's launch, not on later language changes. A
// language without a font gives the renderer's default font. Creation fails
// with "There is no Text component." when the object has no text element.
class GameFontComponent : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    std::shared_ptr<GameFontData> gameFontData;

    // Nothing when the text element is gone.
    void SetFont();

    void OnCreate() override;
    void OnFirstFrame() override;
};

} // namespace Frameworks::GameTexts
