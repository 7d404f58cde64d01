/*
 * Tests the debug console that a game controller draws with immediate-mode GUI. The fixture builds
 * a small scene with fixed device data, and the tests read back the draw commands of the last
 * frame: their kind, text and rect. Clicks are simulated by finding a button among those commands
 * and sending pointer events to its middle. What the console shows is therefore checked together
 * with what its buttons change on the controller.
 */
#include <string>
#include <vector>
#include "engine/debuggui/DebugGui.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Texture2D.h"
#include "framework/core/GameControllerBase.h"
#include "framework/managers/AdsManager.h"
#include "framework/texts/GameTextUtils.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::GameTexts::GameLanguage;
using Frameworks::Managers::PlayerDataManager;
using Kind = DebugGuiCommand::Kind;

namespace {

// Makes the console's state readable and writable for the tests, and supplies one known label for
// the game data page.
class ConsoleController : public GameControllerBase {
public:
    using GameControllerBase::debugConsoleVisible;
    using GameControllerBase::debugGameData;
    using GameControllerBase::debugTexture;

protected:
    void DrawGamedataDebug() override { DebugGui::Current().LayoutLabel("Level 7"); }
};

// Counts the requests to open the ads debug mode, so that a click can be checked by number.
class CountingAds : public Frameworks::Managers::AdsManager {
public:
    int opened = 0;
    void OpenDebugMode() override { ++opened; }
};

// Draws after the controller and notes the matrix it finds.
class LaterDrawer : public Behaviour {
public:
    // Starts as zero, so finding the identity also proves that the drawer ran.
    Matrix4x4 seen = Matrix4x4::Zero();
    void OnImmediateGui() override { seen = DebugGui::Current().GetMatrix(); }
};

class Console : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Fixed values stand in for the real device, so the console's texts and the starting
        // language do not depend on the machine.
        DeviceInfo info;
        info.SetPackageIdentifier("com.example.knives");
        info.SetVersionText("2.3.4");
        info.SetSystemLanguage("en_US.UTF-8");
        PlatformServices::SetDeviceInfo(info);
    }
    void MakeScene() {
        GameObject::Create("Managers")->AddComponent<PlayerDataManager>();
        ads = GameObject::Create("Ads")->AddComponent<CountingAds>();
        controller = GameObject::Create("GameController")->AddComponent<ConsoleController>();
        // Created after the controller so that it draws later in the same frame and sees the
        // matrix the console leaves behind.
        later = GameObject::Create("Later")->AddComponent<LaterDrawer>();
        Frames(1);
    }
    std::span<const DebugGuiCommand> Commands() { return DebugGui::For(*world).commands(); }
    std::vector<std::string> Texts(Kind kind) {
        std::vector<std::string> out;
        for (const DebugGuiCommand& c : Commands())
            if (c.kind == kind) out.push_back(c.text);
        return out;
    }
    // Returns a pointer into the recorded commands, not a copy, so read it before stepping another
    // frame. The result is null when nothing matches.
    const DebugGuiCommand* Find(Kind kind, const std::string& text) {
        for (const DebugGuiCommand& c : Commands())
            if (c.kind == kind && c.text == text) return &c;
        return nullptr;
    }
    void Pointer(InputEvent::Type type, float x, float y) {
        PushPointer(type, x, y);
        Frames(1);
    }
    // Presses and releases the pointer on the middle of the button drawn last
    // frame, then steps a frame so the commands show what the click changed.
    void Click(const std::string& label) {
        const DebugGuiCommand* button = Find(Kind::Button, label);
        // A failed assertion returns from this helper, not from the calling test.
        ASSERT_NE(button, nullptr) << "no button \"" << label << "\"";
        const Vector2 centre = button->rect.Center();
        // GUI rects count y down from the top while pointer positions count up from the bottom. On
        // a screen 2340 tall, a button centred at 100 is clicked at 2240.
        const float y = static_cast<float>(world->screenHeight()) - centre.y;
        // Press and release are each followed by a frame, so the GUI sees them one after the
        // other. The centre was copied beforehand, as these frames redraw the commands.
        Pointer(InputEvent::Type::Down, centre.x, y);
        Pointer(InputEvent::Type::Up, centre.x, y);
        Frames(1);
    }

    CountingAds* ads = nullptr;
    ConsoleController* controller = nullptr;
    LaterDrawer* later = nullptr;
};

} // namespace

TEST_F(Console, HiddenItDrawsNothingAndLeavesTheMatrixAsItFoundIt) {
    MakeScene();
    Frames(1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(later->seen, Matrix4x4::Identity());
    controller->debugConsoleVisible = true;
    Frames(1);
    EXPECT_FALSE(Commands().empty());
    // The console scales the GUI matrix while it draws. It must put the old one back, or whatever
    // draws after it would be scaled too.
    EXPECT_EQ(later->seen, Matrix4x4::Identity());
}

TEST_F(Console, TheBackdropIsSeventyPercentBlackMadeAtCreation) {
    MakeScene();
    ASSERT_NE(controller->debugTexture, nullptr);
    EXPECT_EQ(controller->debugTexture->width(), 1);
    EXPECT_EQ(controller->debugTexture->height(), 1);
    // The expected pixel goes through the same conversion because 0.7 of 255 is 178.5, which would
    // otherwise need a guess at the rounding.
    EXPECT_EQ(controller->debugTexture->GetPixel(0, 0), Color32::FromColor(Color(0, 0, 0, 0.7f)));
}

TEST_F(Console, TheDefaultPageShowsTheAppAndTheScreenInOrder) {
    MakeScene();
    controller->debugConsoleVisible = true;
    Frames(1);
    EXPECT_EQ(Texts(Kind::Label),
              (std::vector<std::string>{"com.example.knives", "Version : 2.3.4", "Width : 1080", "Height : 2340"}));
    EXPECT_EQ(Texts(Kind::Button),
              (std::vector<std::string>{"Open ADS Debug Console", "Show GameData", "English", "Reset",
                                        "Close Debug Console"}));
    ASSERT_EQ(Commands().front().kind, Kind::Texture) << "the backdrop comes first";
    EXPECT_EQ(Commands().front().texture.Get(), controller->debugTexture.get());
    // Rows run down from the top, the close button last.
    float previous = -1;
    // The backdrop is skipped, since it starts at the top like the first row. Starting from -1
    // lets a row at y 0 pass, and the strict comparison rules out two entries on the same row.
    for (const DebugGuiCommand& c : Commands().subspan(1)) {
        EXPECT_GT(c.rect.y, previous) << c.text;
        previous = c.rect.y;
    }
}

struct ScreenCase {
    int width;
    int height;
};

class ConsoleScale : public Console, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Gives the world the screen size of the current case in place of the default one.
    WorldOptions MakeOptions() override {
        WorldOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
};

// The console is laid out as if the screen were 600 units tall.
TEST_P(ConsoleScale, LaysTheConsoleOutInSixHundredUnits) {
    MakeScene();
    controller->debugConsoleVisible = true;
    Frames(1);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    // On a screen 2340 tall the factor is 3.9, on one 1200 tall it is 2, and at 600 it is 1.
    const float s = h / 600.0f;
    ASSERT_FALSE(Commands().empty());
    // The backdrop takes the screen's pixel size as layout units, which are then scaled again. At
    // 600 x 1200 it covers 1200 x 2400, more than the screen.
    EXPECT_EQ(Commands().front().rect, Rect(0, 0, w * s, h * s)) << "(0, 0, w, h) of the scaled space";
    const DebugGuiCommand* first = Find(Kind::Label, "com.example.knives");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->rect.y, 0);
    // Rows, unlike the backdrop, are laid out so that after scaling they match the screen's width
    // in pixels.
    EXPECT_NEAR(first->rect.width, w, 0.01f) << "rows are as wide as the screen";
    EXPECT_FLOAT_EQ(first->rect.height, DebugGui::LAYOUT_LABEL_HEIGHT * s);
    EXPECT_FLOAT_EQ(first->fontSize, DebugGui::FONT_SIZE * s);
    const DebugGuiCommand* close = Find(Kind::Button, "Close Debug Console");
    ASSERT_NE(close, nullptr);
    EXPECT_LT(close->rect.YMax(), h) << "the whole console fits on the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, ConsoleScale,
                         ::testing::Values(ScreenCase{1080, 2340}, ScreenCase{600, 1200}, ScreenCase{720, 600}));

TEST_F(Console, TheLanguageButtonCyclesTheTwelveLanguagesByName) {
    MakeScene();
    ASSERT_EQ(controller->language(), GameLanguage::English);
    int changes = 0;
    GameControllerBase::Events::OnLanguageChange.Add([&] { ++changes; });
    controller->debugConsoleVisible = true;
    Frames(1);
    // The label expected after each click, beginning with the one that follows English.
    const std::vector<std::string> order = {"Korean",
                                            "ChineseSimplified",
                                            "ChineseTraditional",
                                            "Japanese",
                                            "French",
                                            "German",
                                            "Spanish",
                                            "Portugues",
                                            "Italian",
                                            "Russian",
                                            "Arabic",
                                            "English"};
    std::string label = "English";
    for (std::size_t i = 0; i < order.size(); ++i) {
        Click(label);
        // English is 0, so the first click gives 1 and the twelfth wraps round to 0.
        EXPECT_EQ(static_cast<int>(controller->language()), static_cast<int>((i + 1) % 12));
        ASSERT_NE(Find(Kind::Button, order[i]), nullptr) << "the label then reads " << order[i];
        // The button is found by its text, so the next click has to look for the new language.
        label = order[i];
    }
    EXPECT_EQ(changes, 12);
    EXPECT_EQ(controller->language(), GameLanguage::English);
}

TEST_F(Console, ButtonsOpenTheAdsDebugModeSwitchPagesAndClose) {
    MakeScene();
    controller->debugConsoleVisible = true;
    Frames(1);
    Click("Open ADS Debug Console");
    EXPECT_EQ(ads->opened, 1);
    Click("Reset");
    EXPECT_TRUE(controller->debugConsoleVisible);
    EXPECT_EQ(Texts(Kind::Label).size(), 4u) << "Reset changes nothing";

    Click("Show GameData");
    EXPECT_TRUE(controller->debugGameData);
    // The game data page replaces the default one: its four labels are gone, and closing is the
    // one button left.
    EXPECT_EQ(Texts(Kind::Label), std::vector<std::string>{"Level 7"});
    EXPECT_EQ(Texts(Kind::Button), std::vector<std::string>{"Close Debug Console"});

    Click("Close Debug Console");
    EXPECT_FALSE(controller->debugConsoleVisible);
    // Closing also resets the page, which is why the console later reopens on the default one.
    EXPECT_FALSE(controller->debugGameData);
    Frames(1);
    EXPECT_TRUE(Commands().empty());
    controller->debugConsoleVisible = true;
    Frames(1);
    EXPECT_NE(Find(Kind::Button, "Show GameData"), nullptr) << "reopens on the default page";
}

TEST_F(Console, TheOpeningReleaseInTheTopRightCornerPressesNoButton) {
    MakeScene();
    // The opening gesture starts at the left edge halfway up, goes up near the top-left corner,
    // then across to the top right, where the release opens the console. Pointer y counts from the
    // bottom, so 2330 is 10 pixels below the top.
    Pointer(InputEvent::Type::Down, 50, 1170);
    Pointer(InputEvent::Type::Move, 50, 2200);
    Pointer(InputEvent::Type::Move, 1050, 2330);
    Pointer(InputEvent::Type::Up, 1050, 2330);
    ASSERT_TRUE(controller->debugConsoleVisible);
    EXPECT_FALSE(Commands().empty()) << "drawn in the frame it opens";
    // The console is drawn in the very frame of the release. None of its buttons may take that
    // release as a click, so the ads mode, the page and the language must be unchanged.
    EXPECT_EQ(ads->opened, 0);
    EXPECT_FALSE(controller->debugGameData);
    EXPECT_EQ(controller->language(), GameLanguage::English);
}
