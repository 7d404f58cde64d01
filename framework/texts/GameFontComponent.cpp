/*
 * Puts the current language's font name into the text element beside it. OnCreate subscribes
 * SetFont to the launch event and keeps a reference to the element; SetFont then reads the
 * language afresh on each run.
 */
#include "framework/texts/GameFontComponent.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "framework/core/GameControllerBase.h"
#include "framework/texts/GameTextComponent.h"

namespace Frameworks::GameTexts {

using Controller = Components::Games::GameControllerBase;

void GameFontComponent::OnCreate() {
    Controller::Events::OnGameLaunch.Add(engine::Callback<>::Bind(this, &GameFontComponent::SetFont));

    engine::Text* found = GetComponent<engine::Text>();
    if (!found) throw std::logic_error(GameTextComponent::MissingTextMessage());
    text = found;
}

void GameFontComponent::OnFirstFrame() { SetFont(); }

void GameFontComponent::SetFont() {
    engine::Text* element = text.Get();
    if (!element) return;
    // Tested after the element, so missing font data raises only while there is a text to set.
    if (!gameFontData) throw std::logic_error("[GameFontComponent] No font data on '" + gameObject().name + "'.");
    std::shared_ptr<FontAsset> font = gameFontData->GetFont();
    element->SetFont(font ? font->name : std::string());
}

} // namespace Frameworks::GameTexts
