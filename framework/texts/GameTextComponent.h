#pragma once
#include <memory>
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/texts/GameFontData.h"
#include "framework/texts/GameTextSet.h"

namespace Frameworks::GameTexts {

// Shows a text set's string for the current language in the text element on
// its object, and again whenever the language changes. The data assets are
// shared, not owned. Creation fails with "There is no Text component." when
// the object has no text element.
class GameTextComponent : public engine::Behaviour {
public:
    // The marker in formatString that stands for the localised string.
    static constexpr const char* TEXT_MARKER = "<text>";

    engine::Ref<engine::Text> text;
    std::shared_ptr<GameTextSet> gameTextSet;
    // When set, the string is wrapped in inline markup naming the language's font.
    std::shared_ptr<GameFontData> gameFontData;
    bool upperCase = false;
    // Every "<text>" in it is replaced by the string; empty shows the string alone.
    std::string formatString;

    // Puts the localised, formatted string into the text element; nothing when the element is gone.
    void SetText();

    void OnCreate() override;
    void OnFirstFrame() override;

    // "There is no <type> component." for the missing text element.
    static std::string MissingTextMessage();
};

} // namespace Frameworks::GameTexts
