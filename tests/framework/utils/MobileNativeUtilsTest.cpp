/*
 * Checks how MobileNativeUtils finds and opens other apps, using a scripted phone bridge in place
 * of a real one. The fixture installs the bridge in PlatformServices, and each test then reads
 * what was started, what was logged and how many handles are still held. Bridge errors must end in
 * a log entry and not reach the caller.
 */
#include "framework/utils/MobileNativeUtils.h"
#include <gtest/gtest.h>
#include "ScriptedMobileBridge.h"
#include "engine/platform/PlatformServices.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Utils::MobileNativeUtils;

namespace {

class MobileNativeUtilsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        bridge = std::make_shared<ScriptedMobileBridge>();
        // The flag tells whether the package has a launcher entry. The service is installed but
        // has none, so it must count as not launchable.
        bridge->packages = {{"com.example.game", true}, {"com.example.service", false}};
        PlatformServices::SetMobileBridge(bridge);
    }
    void TearDown() override {
        // The world is torn down while the bridge is still in place; Reset then removes it so that
        // later tests do not see it.
        WorldFixture::TearDown();
        PlatformServices::Reset();
    }
    // Shared with PlatformServices, so a test can script failures and read the records while the
    // code under test uses the same object.
    std::shared_ptr<ScriptedMobileBridge> bridge;
};

} // namespace

TEST_F(MobileNativeUtilsTest, AnAppIsInstalledWhenItHasALaunchIntent) {
    const std::pair<const char*, bool> rows[] = {
        {"com.example.game", true}, {"com.example.service", false}, {"com.example.missing", false}, {"", false}};
    for (auto [package, expected] : rows)
        EXPECT_EQ(MobileNativeUtils::CheckAppInstallation("example://", package), expected) << package;
    EXPECT_EQ(bridge->LiveHandles(), 0) << "every handle is released";
    EXPECT_TRUE(errors.empty());
}

TEST_F(MobileNativeUtilsTest, ABridgeErrorAnswersNoAndIsLogged) {
    // Fails each bridge call of the lookup in turn, so an error at any of these stages must give
    // false and one log entry.
    for (const char* call : {"PlayerClass", "CurrentActivity", "PackageManager", "LaunchIntentForPackage"}) {
        bridge->failingCall = call;
        // The log collects entries across calls; clearing it lets each round expect exactly one.
        errors.clear();
        EXPECT_FALSE(MobileNativeUtils::CheckAppInstallation("", "com.example.game")) << call;
        ASSERT_EQ(errors.size(), 1u) << call;
        EXPECT_EQ(errors[0], std::string("[MobileNativeUtils] java.lang.SecurityException in ") + call);
    }
}

TEST_F(MobileNativeUtilsTest, OpenAppStartsOnlyALaunchableApp) {
    MobileNativeUtils::OpenApp("", "com.example.missing");
    MobileNativeUtils::OpenApp("", "com.example.service");
    EXPECT_TRUE(bridge->started.empty()) << "nothing to start";
    MobileNativeUtils::OpenApp("", "com.example.game");
    EXPECT_EQ(bridge->started, std::vector<std::string>{"intent for com.example.game"});
    EXPECT_EQ(bridge->LiveHandles(), 0) << "player class, activity, package manager and intent are released";
    // From here on the app is launchable but the bridge throws, first at the lookup and then at
    // the start. Each failure adds one error and leaves the started list at one entry. The earlier
    // attempts with unlaunchable packages logged nothing, hence two errors in total.
    bridge->failingCall = "LaunchIntentForPackage";
    MobileNativeUtils::OpenApp("", "com.example.game");
    EXPECT_EQ(bridge->started.size(), 1u);
    bridge->failingCall = "StartActivity";
    MobileNativeUtils::OpenApp("", "com.example.game");
    EXPECT_EQ(errors.size(), 2u);
    // The handles must also be released when StartActivity throws after all of them were obtained.
    EXPECT_EQ(bridge->LiveHandles(), 0);
}

TEST_F(MobileNativeUtilsTest, TheDesktopHasNoOtherApps) {
    // Drops the scripted bridge that SetUp installed, so the calls below run with the default
    // services.
    PlatformServices::Reset();
    EXPECT_FALSE(MobileNativeUtils::CheckAppInstallation("example://", "com.example.game"));
    MobileNativeUtils::OpenApp("example://", "com.example.game");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(infos.empty()) << "nothing was started";
}
