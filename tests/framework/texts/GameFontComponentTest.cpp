/*
 * Checks when a font component puts its language's font on a Text element: at its first frame and
 * again when the launch event fires, but not when the language changes in between. The tests
 * attach the component, step frames, switch the language through the controller and read the font
 * name back. The expected names end in the language's enum value, so Japanese is F4 and Russian is
 * F10.
 */
#include "framework/texts/GameFontComponent.h"
#include <gtest/gtest.h>
#include "TextsFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::GameTexts::GameFontComponent;

namespace {

class GameFontComponentTest : public TextsFixture {
protected:
    // Sets gameFontData before activating the object, so the fonts are in place by the component's
    // first frame.
    GameFontComponent* UseFonts(Text* text) {
        auto* component = text->gameObject().AddComponent<GameFontComponent>();
        component->gameFontData = NumberedFonts();
        text->gameObject().SetActive(true);
        return component;
    }
};

} // namespace

TEST_F(GameFontComponentTest, TakesTheFontAtItsFirstFrameAndAtLaunchButNotOnLanguageChanges) {
    Text* text = MakeText("Title");
    text->SetFont("Original");
    GameFontComponent* component = UseFonts(text);
    EXPECT_EQ(component->text.Get(), text);
    EXPECT_EQ(text->font(), "Original") << "nothing before the first frame";
    Frames(1);
    EXPECT_EQ(text->font(), "F0");
    controller->SetLanguage(GameLanguage::Russian);
    EXPECT_EQ(text->font(), "F0");
    GameControllerBase::Events::OnGameLaunch.Invoke();
    EXPECT_EQ(text->font(), "F10");
}

TEST_F(GameFontComponentTest, FollowsTheLaunchTheControllerRaises) {
    Text* text = MakeText("Title");
    UseFonts(text);
    Frames(1);
    controller->SetLanguage(GameLanguage::Japanese);
    EXPECT_EQ(text->font(), "F0");
    Seconds(0.5); // the launch comes 0.1 s after the controller's first frame when there is no loader
    EXPECT_EQ(text->font(), "F4");
}

TEST_F(GameFontComponentTest, ALanguageWithoutAFontGivesTheDefaultFont) {
    Text* text = MakeText("Title");
    text->SetFont("Original");
    GameFontComponent* component = UseFonts(text);
    // Only the Arabic font is dropped and F0 is still there, so the empty name at the end shows
    // that nothing falls back to the English font.
    component->gameFontData->Arabic.reset();
    Frames(1);
    EXPECT_EQ(text->font(), "F0");
    controller->SetLanguage(GameLanguage::Arabic);
    GameControllerBase::Events::OnGameLaunch.Invoke();
    EXPECT_EQ(text->font(), "");
}

TEST_F(GameFontComponentTest, WithoutATextElementCreationFailsAndLaunchesDoNothing) {
    GameObject* g = GameObject::Create("NoText");
    auto* component = g->AddComponent<GameFontComponent>();
    component->gameFontData = NumberedFonts();
    EXPECT_TRUE(Logged("There is no Text component."));
    // Creation has already logged an error, so the list is emptied to count only what the frame
    // and the launch add.
    errors.clear();
    Frames(1);
    GameControllerBase::Events::OnGameLaunch.Invoke();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameFontComponentTest, ADestroyedComponentIgnoresTheLaunch) {
    Text* text = MakeText("Title");
    GameFontComponent* component = UseFonts(text);
    Frames(1);
    world->Destroy(component);
    Frames(1);
    // German would give F6 if the destroyed component still listened to the launch.
    controller->SetLanguage(GameLanguage::German);
    errors.clear();
    GameControllerBase::Events::OnGameLaunch.Invoke();
    EXPECT_EQ(text->font(), "F0");
    EXPECT_TRUE(errors.empty()) << errors.front();
}
