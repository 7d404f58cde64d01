/*
 * Tests the path of a toast from ShowToast through a scripted bridge to the interface thread.
 * ShowToast fills the static fields of ToastMessage and queues a task, and the toast appears once
 * the test runs the bridge's tasks. The statics and the installed bridge outlive a call, so the
 * tests check how they are reset and replaced.
 */
#include "framework/utils/ToastMessage.h"
#include <gtest/gtest.h>
#include "ScriptedMobileBridge.h"
#include "engine/platform/PlatformServices.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Androids::ToastMessage;

namespace {

class ToastMessageTest : public WorldFixture {
protected:
    void TearDown() override {
        WorldFixture::TearDown();
        // The bridge is installed globally, so it is dropped here to keep it from reaching the
        // next test.
        PlatformServices::Reset();
    }
};

} // namespace

TEST_F(ToastMessageTest, TwoToastsInARowKeepTheirOwnMessagesInCallOrder) {
    auto bridge = std::make_shared<ScriptedMobileBridge>();
    PlatformServices::SetMobileBridge(bridge);
    ToastMessage::ShowToast("Saved");
    ToastMessage::ShowToast("Level 3");
    EXPECT_EQ(ToastMessage::toastString, "Level 3");
    ASSERT_NE(ToastMessage::currentActivity, nullptr);
    EXPECT_EQ(ToastMessage::context->Description(), "context");
    EXPECT_TRUE(bridge->toasts.empty()) << "shown on the interface thread";
    // Overwriting the static between call and run shows that a queued task has its own copy of the
    // message.
    ToastMessage::toastString = "changed on the game thread";
    bridge->Run();
    EXPECT_EQ(bridge->toasts, (std::vector<std::string>{"Saved (short)", "Level 3 (short)"}));
    StaticResets::ResetAll();
    EXPECT_EQ(ToastMessage::toastString, "");
    EXPECT_EQ(ToastMessage::playerClass, nullptr);
}

TEST_F(ToastMessageTest, ABridgeErrorIsLoggedAndShowsNothing) {
    auto bridge = std::make_shared<ScriptedMobileBridge>();
    bridge->failingCall = "ApplicationContext";
    PlatformServices::SetMobileBridge(bridge);
    ToastMessage::ShowToast("Saved");
    bridge->Run();
    EXPECT_TRUE(bridge->toasts.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"[ToastMessage] java.lang.SecurityException in ApplicationContext"});
}

TEST_F(ToastMessageTest, AQueuedToastSurvivesAReplacedBridge) {
    auto bridge = std::make_shared<ScriptedMobileBridge>();
    PlatformServices::SetMobileBridge(bridge);
    ToastMessage::ShowToast("Saved");
    std::weak_ptr<ScriptedMobileBridge> watch = bridge;
    // The tasks are moved out because a bridge that holds tasks which hold the bridge would keep
    // itself alive, and the check below would prove nothing.
    auto tasks = std::move(bridge->uiTasks);
    PlatformServices::SetMobileBridge(nullptr);
    bridge.reset();
    ASSERT_FALSE(watch.expired()) << "the task holds its bridge";
    for (auto& task : tasks) task();
    EXPECT_EQ(watch.lock()->toasts, std::vector<std::string>{"Saved (short)"});
}
