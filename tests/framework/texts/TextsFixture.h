#pragma once
#include <memory>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "framework/core/GameControllerBase.h"
#include "framework/texts/GameFontData.h"
#include "framework/texts/GameTextSet.h"
#include "support/GameSceneFixture.h"

// A scene with the player data and the controller on an English device, and
// helpers for text elements and filled text and font sets.
class TextsFixture : public GameSceneFixture {
protected:
    using GameLanguage = Frameworks::GameTexts::GameLanguage;

    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::DeviceInfo device;
        device.SetSystemLanguage("en_US.UTF-8");
        engine::PlatformServices::SetDeviceInfo(device);
        engine::GameObject::Create("Managers")->AddComponent<Frameworks::Managers::PlayerDataManager>();
        controller = engine::GameObject::Create("GameController")
                         ->AddComponent<Frameworks::Components::Games::GameControllerBase>();
    }

    // An inactive object with a text element, so settings can be made before creation.
    engine::Text* MakeText(const std::string& name, float fontSize = 80) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->SetActive(false);
        auto* text = g->AddComponent<engine::Text>();
        text->SetFontSize(fontSize);
        return text;
    }

    // Every language filled with "<Language>:<word>".
    static std::shared_ptr<Frameworks::GameTexts::GameTextSet> AllLanguages(const std::string& word) {
        auto set = std::make_shared<Frameworks::GameTexts::GameTextSet>();
        for (int i = 0; i < 12; ++i) *set->Field(static_cast<GameLanguage>(i)) = std::to_string(i) + ":" + word;
        return set;
    }

    // Font "F<i>" for language i.
    static std::shared_ptr<Frameworks::GameTexts::GameFontData> NumberedFonts() {
        auto data = std::make_shared<Frameworks::GameTexts::GameFontData>();
        for (int i = 0; i < 12; ++i)
            *data->Field(static_cast<GameLanguage>(i)) =
                std::make_shared<Frameworks::GameTexts::FontAsset>("F" + std::to_string(i));
        return data;
    }

    Frameworks::Components::Games::GameControllerBase* controller = nullptr;
};
