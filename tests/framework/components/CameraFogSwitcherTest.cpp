/*
 * Checks that a fog switcher changes the global fog flag only while its own camera renders. Frames
 * on the headless renderer fire the hooks, and two recorders note the flag for each camera:
 * seenAtStart before the switcher's hook, seen after it. Hooks run in the order they were added,
 * so a test calls Observe again once a switcher has subscribed anew. The World camera has the
 * lower depth and comes first in each frame.
 */
#include "framework/components/CameraFogSwitcher.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::RenderHooks;
using engine::RenderSettings;
using Frameworks::Components::Cameras::CameraFogSwitcher;

class CameraFogSwitcherTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::HeadlessRenderer::For(*world);
        // What each camera sees, read while it renders.
        RenderHooks::OnBeforeCameraRender.Add([this](Camera& c) {
            seenAtStart.push_back(c.gameObject().name + (RenderSettings::fog ? " fog" : " clear"));
        });
        world_ = GameObject::Create("World")->AddComponent<Camera>();
        world_->depth = 0;
        GameObject* ui = GameObject::Create("UI");
        uiCamera = ui->AddComponent<Camera>();
        uiCamera->depth = 1;
        // The switcher is added after the recorder above, so seenAtStart shows the flag as the
        // switcher finds it.
        switcher = ui->AddComponent<CameraFogSwitcher>();
        switcher->fogEnabled = false;
        Observe();
    }
    // What each camera renders with: read after every switcher's before-hook,
    // so subscribed again after a switcher subscribes.
    void Observe() {
        // Removing first keeps a single subscription and moves it to the end of the list. On the
        // first call, from SetUp, there is nothing to remove yet.
        RenderHooks::OnBeforeCameraRender.Remove(observer);
        RenderHooks::OnBeforeCameraRender.Add(observer);
    }

    // This is the camera at depth 0, not the world that the base fixture holds.
    Camera* world_ = nullptr;
    Camera* uiCamera = nullptr;
    CameraFogSwitcher* switcher = nullptr;
    std::vector<std::string> seen, seenAtStart;
    engine::Callback<Camera&> observer = [this](Camera& c) {
        seen.push_back(c.gameObject().name + (RenderSettings::fog ? " fog" : " clear"));
    };
};

TEST_F(CameraFogSwitcherTest, FogIsSwitchedForItsOwnCameraOnlyAndTheGlobalFlagRestoredAfter) {
    RenderSettings::fog = true;
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"World fog", "UI clear"}));
    EXPECT_TRUE(switcher->fogEnabledOrigin);
    EXPECT_TRUE(RenderSettings::fog) << "the global flag is back after the camera rendered";

    // The reverse setup shows that the saved value is what comes back, false here, rather than fog
    // simply being turned on after the camera.
    RenderSettings::fog = false;
    switcher->fogEnabled = true;
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"World clear", "UI fog"}));
    EXPECT_FALSE(RenderSettings::fog);
}

TEST_F(CameraFogSwitcherTest, DisabledSwitcherLeavesTheFlagAlone) {
    RenderSettings::fog = true;
    switcher->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"World fog", "UI fog", "World fog", "UI fog"}));
    switcher->SetEnabled(true);
    Observe();
    seen.clear();
    Frames(1);
    EXPECT_EQ(seen.back(), "UI clear");
}

TEST_F(CameraFogSwitcherTest, DisabledWhileItsCameraRendersItStillPutsTheFlagBack) {
    RenderSettings::fog = true;
    // Added last, this runs after the switcher has cleared the flag and the observer has noted it.
    // The flag must still be put back once the camera is done, although the switcher is disabled
    // by then.
    RenderHooks::OnBeforeCameraRender.Add([this](Camera& c) {
        if (&c == uiCamera) switcher->SetEnabled(false);
    });
    Frames(1);
    EXPECT_EQ(seen.back(), "UI clear");
    EXPECT_TRUE(RenderSettings::fog);
}

TEST_F(CameraFogSwitcherTest, DestroyedSwitcherIsNoLongerCalled) {
    RenderSettings::fog = true;
    engine::DestroyImmediate(switcher);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"World fog", "UI fog"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(CameraFogSwitcherTest, ACopyOfTheCameraSwitchesForItself) {
    RenderSettings::fog = true;
    GameObject* copy = engine::Instantiate(uiCamera->gameObject());
    copy->name = "UI copy";
    // Depth 2 makes the copy render last, right after the original. It would find fog already
    // cleared if the first switcher had not restored the flag, which is what the seenAtStart check
    // rules out.
    copy->GetComponent<Camera>()->depth = 2;
    Observe();
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"World fog", "UI clear", "UI copy clear"}));
    EXPECT_EQ(seenAtStart, (std::vector<std::string>{"World fog", "UI fog", "UI copy fog"}));
    EXPECT_TRUE(RenderSettings::fog);
}

} // namespace
