/*
 * Checks the component that keeps a Text element in step with the game language. It takes the
 * string for the language from a text set, puts it into a format, may upper-case it and wrap it in
 * a font tag, and writes it at its first frame and at each language change. Most tests attach it
 * with Localise, then switch the language through the controller and read the text back. Strings
 * from AllLanguages start with the language's enum value, so "7:k" is the Spanish one.
 */
#include "framework/texts/GameTextComponent.h"
#include <gtest/gtest.h>
#include "framework/texts/GameFontComponent.h"
#include "framework/texts/GameTextUtils.h"
#include "TextsFixture.h"

using namespace engine;
using Frameworks::GameTexts::FontAsset;
using Frameworks::GameTexts::GameFontComponent;
using Frameworks::GameTexts::GameTextComponent;
using Frameworks::GameTexts::GameTextSet;
using Frameworks::GameTexts::GameTextUtils;

namespace {

class GameTextComponentTest : public TextsFixture {
protected:
    // Fills in the component before activating the object, so the set, format and upper-case flag
    // are ready when the first frame builds the string.
    GameTextComponent* Localise(Text* text, std::shared_ptr<GameTextSet> set, const std::string& format = "",
                                bool upper = false) {
        auto* component = text->gameObject().AddComponent<GameTextComponent>();
        component->gameTextSet = std::move(set);
        component->formatString = format;
        component->upperCase = upper;
        text->gameObject().SetActive(true);
        return component;
    }
};

} // namespace

TEST_F(GameTextComponentTest, CreationCapsTheAutoSizeAtTheDesignedSizeAndTheFirstFrameShowsTheText) {
    Text* text = MakeText("Hint", 56);
    // Well above the designed size of 56, so the check below can only pass if creation lowers the
    // maximum.
    text->SetResizeTextMaxSize(300);
    auto set = std::make_shared<GameTextSet>();
    set->English = "Drag to aim";
    GameTextComponent* component = Localise(text, set);
    EXPECT_EQ(component->text.Get(), text);
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_FLOAT_EQ(text->resizeTextMaxSize(), 56) << "a longer translation shrinks, nothing grows";
    EXPECT_EQ(text->text(), "") << "the string arrives at the first frame";
    Frames(1);
    EXPECT_EQ(text->text(), "Drag to aim");
}

TEST_F(GameTextComponentTest, ATextSetWithOnlyEnglishShowsEnglishInEveryLanguage) {
    auto set = std::make_shared<GameTextSet>();
    set->English = "Play";
    Text* text = MakeText("PlayLabel");
    Localise(text, set);
    Frames(1);
    for (int i = 0; i < 12; ++i) {
        controller->SetLanguage(static_cast<GameLanguage>(i));
        EXPECT_EQ(text->text(), "Play") << GameTextUtils::Name(static_cast<GameLanguage>(i));
    }
}

// The order of the three steps shows in the results. In French "Lv. <text>" becomes "Lv. niveau",
// then "LV. NIVEAU", then the same inside <font="F5">. Upper-casing first would turn the
// placeholder into <TEXT>, which is not replaced, and upper-casing last would change the font tag
// too.
TEST_F(GameTextComponentTest, FormatsThenUpperCasesTheWholePatternThenWrapsTheFont) {
    struct Row {
        const char* format;
        bool upper;
        bool font;
        const char* expected;
    };
    // Each <text> in a format is replaced, matching case exactly. A format without the placeholder
    // is shown as it stands, and an empty format gives the bare text.
    const Row rows[] = {
        {"Lv. <text>", true, false, "LV. NIVEAU"},
        {"Lv. <text>", false, false, "Lv. niveau"},
        {"<text> / <text>", false, false, "niveau / niveau"},
        {"<text><text>", true, false, "NIVEAUNIVEAU"},
        {"Level up", false, false, "Level up"},
        {"<TEXT> <text", false, false, "<TEXT> <text"},
        {"", true, false, "NIVEAU"},
        {"", false, false, "niveau"},
        {"Lv. <text>", true, true, "<font=\"F5\">LV. NIVEAU</font>"},
        {"", false, true, "<font=\"F5\">niveau</font>"},
    };
    auto set = std::make_shared<GameTextSet>();
    set->English = "level";
    set->French = "niveau";
    controller->SetLanguage(GameLanguage::French);
    for (const Row& row : rows) {
        Text* text = MakeText("Label");
        GameTextComponent* component = Localise(text, set, row.format, row.upper);
        if (row.font) component->gameFontData = NumberedFonts();
        // Called directly, so the string is built without a frame and with the font data assigned
        // just above.
        component->SetText();
        EXPECT_EQ(text->text(), row.expected) << "format '" << row.format << "'";
    }
}

TEST_F(GameTextComponentTest, AMissingFontNamesAnEmptyFont) {
    auto fonts = std::make_shared<Frameworks::GameTexts::GameFontData>();
    fonts->English = std::make_shared<FontAsset>("DejaVu Sans");
    Text* text = MakeText("Label");
    GameTextComponent* component = Localise(text, AllLanguages("go"));
    component->gameFontData = fonts;
    // No frame has run yet, so the component must already follow language changes before its first
    // frame. Korean has no font here, and the tag is still written, with an empty name.
    controller->SetLanguage(GameLanguage::Korean);
    EXPECT_EQ(text->text(), "<font=\"\">1:go</font>");
}

TEST_F(GameTextComponentTest, UpperCaseFollowsTheDeviceCultureNotTheGameLanguage) {
    DeviceInfo device;
    // In Turkish the capital of i is the dotted İ. The game language stays English, so the İ in
    // the result can only come from the device's locale.
    device.SetSystemLanguage("tr_TR.UTF-8");
    PlatformServices::SetDeviceInfo(device);
    auto set = std::make_shared<GameTextSet>();
    set->English = "finish";
    Text* text = MakeText("Label");
    Localise(text, set, "", true);
    Frames(1);
    EXPECT_EQ(text->text(), "FİNİSH");
}

TEST_F(GameTextComponentTest, CyclingTwelveLanguagesUpdatesEveryTextAtOnceButNoFont) {
    Text* first = MakeText("First");
    Text* second = MakeText("Second");
    Localise(first, AllLanguages("play"));
    Localise(second, AllLanguages("retry"), "<text>!");
    Text* fontOnly = MakeText("FontOnly");
    auto* fontComponent = fontOnly->gameObject().AddComponent<GameFontComponent>();
    fontComponent->gameFontData = NumberedFonts();
    fontOnly->gameObject().SetActive(true);
    // The launch would set the font again, so it has to be over before the loop checks that the
    // font stays F0.
    Seconds(0.5); // past the launch
    ASSERT_EQ(controller->language(), GameLanguage::English);
    EXPECT_EQ(first->text(), "0:play");
    EXPECT_EQ(fontOnly->font(), "F0");

    for (int step = 1; step <= 12; ++step) {
        controller->SetLanguage(GameTextUtils::GetNextLanguage());
        // Steps 1 to 11 give Korean to Arabic, and step 12 gives 12 % 12 = 0, back to English.
        const int expected = step % 12;
        ASSERT_EQ(static_cast<int>(controller->language()), expected);
        EXPECT_EQ(first->text(), std::to_string(expected) + ":play") << "at once, without a frame";
        EXPECT_EQ(second->text(), std::to_string(expected) + ":retry!");
        EXPECT_EQ(fontOnly->font(), "F0") << "a font component does not follow language changes";
        // Runs after the checks, so that they see the texts as SetLanguage left them.
        Frames(1);
    }
    EXPECT_EQ(controller->language(), GameLanguage::English) << "English after Arabic";
}

TEST_F(GameTextComponentTest, WithoutATextElementCreationFailsAndNotificationsDoNothing) {
    GameObject* g = GameObject::Create("NoText");
    auto* component = g->AddComponent<GameTextComponent>();
    component->gameTextSet = AllLanguages("x");
    EXPECT_TRUE(Logged("There is no Text component."));
    EXPECT_EQ(component->text.Get(), nullptr);
    // Drops the error from creation, so the last check covers only the frame and the language
    // change.
    errors.clear();
    Frames(1);
    controller->SetLanguage(GameLanguage::German);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Covers three cases: an untouched text, an object destroyed along with its component, and a
// component that outlives its Text. Only the first may react to the language change, and the other
// two must not log errors.
TEST_F(GameTextComponentTest, ADestroyedComponentOrTextIgnoresLanguageChanges) {
    Text* kept = MakeText("Kept");
    Text* dropped = MakeText("Dropped");
    Text* orphan = MakeText("Orphan");
    Localise(kept, AllLanguages("k"));
    GameTextComponent* droppedComponent = Localise(dropped, AllLanguages("d"));
    GameTextComponent* orphanComponent = Localise(orphan, AllLanguages("o"));
    Frames(1);
    world->Destroy(droppedComponent);
    // The component on this object was destroyed just before, so the same frame has to cope with
    // both requests.
    world->Destroy(&dropped->gameObject());
    world->Destroy(orphan);
    Frames(1);
    // The component itself is still alive; its reference to the destroyed element must read as
    // null instead of dangling.
    EXPECT_EQ(orphanComponent->text.Get(), nullptr);
    errors.clear();
    controller->SetLanguage(GameLanguage::Spanish);
    EXPECT_EQ(kept->text(), "7:k");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameTextComponentTest, ACopyFollowsTheLanguageOnItsOwn) {
    Text* text = MakeText("Original");
    Localise(text, AllLanguages("c"));
    Frames(1);
    GameObject* copy = world->Instantiate(text->gameObject());
    Text* copiedText = copy->GetComponent<Text>();
    auto* copiedComponent = copy->GetComponent<GameTextComponent>();
    ASSERT_NE(copiedComponent, nullptr);
    EXPECT_EQ(copiedComponent->text.Get(), copiedText) << "the copy drives its own text element";
    // With the original gone at once, the copy can only pass through its own link to the
    // controller and to its own Text.
    world->DestroyImmediate(&text->gameObject());
    controller->SetLanguage(GameLanguage::Italian);
    EXPECT_EQ(copiedText->text(), "9:c");
}

TEST_F(GameTextComponentTest, AMissingTextSetIsReportedWithTheObjectsName) {
    Text* text = MakeText("Unset");
    auto* component = text->gameObject().AddComponent<GameTextComponent>();
    text->gameObject().SetActive(true);
    (void)component;
    // The set is missed only when the string is first built, so the error needs a frame to appear.
    Frames(1);
    EXPECT_TRUE(Logged("[GameTextComponent] No text set on 'Unset'."));
}
