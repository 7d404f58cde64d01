/*
 * Drives the desktop bridge along the chain its callers follow: player class, then activity, then
 * application context or package manager, with each result passed to the next call. The fixture
 * collects log text, so a toast can be checked both as a log line and as an entry in the queue.
 * The last test reaches the bridge through PlatformServices instead of building one, and resets
 * that shared state before and after so that no toast leaks between tests.
 */
#include "engine/platform/DesktopMobileBridge.h"
#include <gtest/gtest.h>
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

using namespace engine;

namespace {

class DesktopMobileBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
        // The listener writes into this fixture's lines, so it must not outlive the test; TearDown
        // resets the log for that reason.
        Log::AddListener([this](const std::string& text, const std::string&, LogType) { lines.push_back(text); });
    }
    void TearDown() override { Log::Reset(); }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(DesktopMobileBridgeTest, NoPackageHasALaunchIntent) {
    DesktopMobileBridge bridge(nullptr);
    auto activity = bridge.CurrentActivity(bridge.PlayerClass());
    auto manager = bridge.PackageManager(activity);
    for (const char* package : {"com.example.app", "", "org.knifeline.game"})
        EXPECT_EQ(bridge.LaunchIntentForPackage(manager, package), nullptr) << package;
    EXPECT_THROW(bridge.PackageManager(nullptr), MobileBridgeError);
}

TEST_F(DesktopMobileBridgeTest, AToastIsLoggedAndQueuedForTwoSeconds) {
    auto toasts = std::make_shared<ToastQueue>();
    double now = 5;
    // The clock is injected and now stays at 5, which makes the queue's times exact.
    DesktopMobileBridge bridge(toasts, [&] { return now; });
    auto context = bridge.ApplicationContext(bridge.CurrentActivity(bridge.PlayerClass()));
    bridge.ShowToast(context, "Saved", IMobileBridge::ToastLength::Short);
    bridge.ShowToast(context, "Saved again", IMobileBridge::ToastLength::Long);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"[DesktopMobileBridge] Toast : Saved", "[DesktopMobileBridge] Toast : Saved again"}));
    ASSERT_EQ(toasts->Toasts().size(), 2u);
    // Both toasts are posted at 5. The short one lasts 2 seconds, until 7; the long one waits for
    // it and then lasts 3.5 seconds, from 7 to 10.5.
    EXPECT_DOUBLE_EQ(toasts->Toasts()[0].hideAt, 7.0);
    EXPECT_DOUBLE_EQ(toasts->Toasts()[1].showAt, 7.0);
    EXPECT_DOUBLE_EQ(toasts->Toasts()[1].hideAt, 10.5);
    bridge.ShowToast(nullptr, "x", IMobileBridge::ToastLength::Short);
    EXPECT_EQ(lines.back(), "[DesktopMobileBridge] No context was given; toast dropped : x");
    EXPECT_EQ(toasts->Toasts().size(), 2u);
}

TEST_F(DesktopMobileBridgeTest, TheDefaultBridgePostsToTheSharedToasts) {
    PlatformServices::Reset();
    IMobileBridge& bridge = PlatformServices::mobileBridge();
    ASSERT_NE(dynamic_cast<DesktopMobileBridge*>(&bridge), nullptr);
    bool ran = false;
    auto activity = bridge.CurrentActivity(bridge.PlayerClass());
    // The task sets a local by reference and is checked on the next line, which works only because
    // it runs before the call returns.
    bridge.RunOnUiThread(activity, [&] { ran = true; });
    EXPECT_TRUE(ran) << "the desktop runs interface tasks at once";
    bridge.ShowToast(bridge.ApplicationContext(activity), "hello", IMobileBridge::ToastLength::Short);
    ASSERT_EQ(PlatformServices::toasts().Toasts().size(), 1u);
    EXPECT_EQ(PlatformServices::toasts().Toasts()[0].message, "hello");
    PlatformServices::Reset();
    EXPECT_TRUE(PlatformServices::toasts().Toasts().empty());
}
