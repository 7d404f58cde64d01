/*
 * Tests the desktop way of showing toasts: ShowToast logs the message at once, while ToastView
 * shows queued messages one after another in a Text on the same object. The view advances with the
 * frames, so the tests step simulated time and read the text in between.
 */
#include "framework/utils/ToastView.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "framework/utils/AndroidUtils.h"
#include "framework/utils/ToastMessage.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Androids::ToastMessage;
using Frameworks::Androids::ToastView;

namespace {

class ToastViewTest : public WorldFixture {
protected:
    void TearDown() override {
        WorldFixture::TearDown();
        PlatformServices::Reset();
    }
};

} // namespace

TEST_F(ToastViewTest, OnTheDesktopAToastIsLoggedAndShownForAboutTwoSeconds) {
    GameObject* overlay = GameObject::Create("Toast");
    auto* text = overlay->AddComponent<Text>();
    auto* view = overlay->AddComponent<ToastView>();
    GameObject::Create("AndroidUtils")->AddComponent<Frameworks::Androids::AndroidUtils>();
    Frames(1);
    EXPECT_FALSE(text->enabled()) << "hidden while there is no toast";

    ToastMessage::ShowToast("Saved");
    ToastMessage::ShowToast("Level 3");
    // Both messages are logged right away, although the second has to wait its turn on the screen.
    EXPECT_EQ(
        infos,
        (std::vector<std::string>{"[DesktopMobileBridge] Toast : Saved", "[DesktopMobileBridge] Toast : Level 3"}));
    Frames(1);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "Saved");
    // The first toast is still up at about 1.9 seconds. The next 0.2 pass the two second mark and
    // bring up the second toast, which is gone after a further 2.0.
    Seconds(1.9);
    EXPECT_EQ(text->text(), "Saved");
    Seconds(0.2);
    EXPECT_EQ(text->text(), "Level 3") << "the second follows the first";
    Seconds(2.0);
    EXPECT_FALSE(text->enabled());
    EXPECT_TRUE(PlatformServices::toasts().Toasts().empty());
    (void)view;
}

TEST_F(ToastViewTest, AToastViewNeedsATextElement) {
    GameObject::Create("NoText")->AddComponent<ToastView>();
    EXPECT_TRUE(Logged("There is no Text component."));
    ToastMessage::ShowToast("Saved");
    // Drops the message about the missing Text, so the check below sees just what the two frames
    // log.
    errors.clear();
    Frames(2);
    EXPECT_TRUE(errors.empty());
}
