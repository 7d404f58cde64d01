#include "framework/texts/GameFontComponent.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "framework/core/GameControllerBase.h"
#include "framework/texts/GameTextComponent.h"

namespace Frameworks::GameTexts {

using Controller = Components::Games::GameControllerBase;

void GameFontComponent::OnCreate() {
    engine::Ref<GameFontComponent> self(this);
    _launchHandler = engine::Callback<>([self] {
        if (GameFontComponent* component = self.Get()) component->SetFont();
    });
    Controller::Events::OnGameLaunch.Add(_launchHandler);

    engine::Text* found = GetComponent<engine::Text>();
    if (!found) throw std::logic_error(GameTextComponent::MissingTextMessage());
    text = found;
}

void GameFontComponent::OnFirstFrame() { SetFont(); }

void GameFontComponent::OnDestroyed() { Controller::Events::OnGameLaunch.Remove(_launchHandler); }

void GameFontComponent::SetFont() {
    engine::Text* element = text.Get();
    if (!element) return;
    if (!gameFontData) throw std::logic_error("[GameFontComponent] No font data on '" + gameObject().name + "'.");
    std::shared_ptr<FontAsset> font = gameFontData->GetFont();
    element->SetFont(font ? font->name : std::string());
}

} // namespace Frameworks::GameTexts
