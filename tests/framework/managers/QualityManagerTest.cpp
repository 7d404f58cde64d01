/*
 * Checks how a QualityManager picks a quality profile from the processor clock and turns it into a
 * display request. Most tests set a clock, hand the manager its profiles while its object is still
 * inactive, and then run one frame, which is when the profile is applied. The outcome is read back
 * from the manager, the captured log lines and the last resolution requested through
 * PlatformServices. Those services are shared by the whole program, so the fixture resets them
 * after each test.
 */
#include "framework/managers/QualityManager.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Managers::GameQuality;
using Frameworks::Managers::QualityDataBase;
using Frameworks::Managers::QualityManager;

namespace {

// Replaces the profile's own effect with a counter, so a test can tell a profile applied once from
// one applied twice or merely selected.
class CountingProfile : public QualityDataBase {
public:
    int applied = 0;
    void SetQuality() override { ++applied; }
};

// The resolution only matters when force is true; with the defaults the manager asks for the
// native screen size at 60 Hz.
std::shared_ptr<QualityDataBase> Profile(GameQuality quality, bool force = false, int resolution = 1920,
                                         int frameRate = 60) {
    auto data = std::make_shared<QualityDataBase>();
    data->quality = quality;
    data->forceResolution = force;
    data->resolution = resolution;
    data->frameRate = frameRate;
    return data;
}

class QualityManagerTest : public WorldFixture {
protected:
    // The base fixture finishes first, while this test's device and display are still installed.
    // The reset then keeps the clock and the last request from leaking into the next test.
    void TearDown() override {
        WorldFixture::TearDown();
        PlatformServices::Reset();
    }
    // Replaces the whole device, so anything set on an earlier DeviceInfo is lost. The clock must
    // be in place before the frame in which the manager picks its profile.
    void Clock(int mhz) {
        DeviceInfo device;
        device.SetProcessorFrequencyMhz(mhz);
        PlatformServices::SetDeviceInfo(device);
    }
    QualityManager* MakeManager(std::vector<std::shared_ptr<QualityDataBase>> profiles) {
        GameObject* g = GameObject::Create("QualityManager");
        // The object stays inactive while the component is added, so the manager does not come to
        // life until its profile list has been filled.
        g->SetActive(false);
        auto* manager = g->AddComponent<QualityManager>();
        manager->qualityDatas = std::move(profiles);
        g->SetActive(true);
        return manager;
    }
    // A default Resolution stands in when nothing was requested, so a size check fails instead of
    // reading an empty optional. Tests about the absence of a request ask the service directly.
    static DisplaySettings::Resolution Requested() {
        auto requested = PlatformServices::displaySettings().Requested();
        return requested ? *requested : DisplaySettings::Resolution{};
    }
};

} // namespace

// The rows sit on both sides of each boundary: 1600 is still Low and 1601 is Medium, 1999 is
// Medium and 2000 is Best. One manager serves all rows because GetProperQuality reads the clock on
// each call, and its only profile is Best, so the answer does not depend on which profiles exist.
TEST_F(QualityManagerTest, TheProcessorClockPicksTheLevel) {
    const std::pair<int, GameQuality> rows[] = {
        {0, GameQuality::Low},       {1200, GameQuality::Low},  {1600, GameQuality::Low}, {1601, GameQuality::Medium},
        {1999, GameQuality::Medium}, {2000, GameQuality::Best}, {3600, GameQuality::Best}};
    QualityManager* manager = MakeManager({Profile(GameQuality::Best)});
    for (auto [mhz, expected] : rows) {
        Clock(mhz);
        EXPECT_EQ(manager->GetProperQuality(), expected) << mhz << " MHz";
    }
}

TEST_F(QualityManagerTest, StartUpAppliesTheMatchingProfileAndLogsIt) {
    // 1601 is the lowest clock that gives Medium, so the Low profile at the head of the list must
    // be passed over.
    Clock(1601);
    auto low = Profile(GameQuality::Low);
    auto medium = std::make_shared<CountingProfile>();
    medium->quality = GameQuality::Medium;
    medium->frameRate = 30;
    auto secondMedium = Profile(GameQuality::Medium);
    QualityManager* manager = MakeManager({low, medium, secondMedium});
    EXPECT_EQ(QualityManager::Instance.Get(), manager);
    EXPECT_EQ(manager->currentQualityData, nullptr) << "nothing before the first frame";
    Frames(1);
    EXPECT_EQ(manager->currentQualityData, medium) << "the first profile of the level";
    EXPECT_EQ(medium->applied, 1);
    EXPECT_EQ(manager->CurrentQuality(), GameQuality::Medium);
    EXPECT_EQ(manager->originWidth, 1080);
    EXPECT_EQ(manager->originHeight, 2340);
    // The whole list is compared, so this also shows that an unforced profile logs no resolution
    // change.
    EXPECT_EQ(infos, std::vector<std::string>{"[QualityManager] Change quality to Medium"});
    EXPECT_EQ(Requested().width, 1080) << "no forced resolution: the native size";
    EXPECT_EQ(Requested().height, 2340);
    EXPECT_TRUE(Requested().fullScreen);
    EXPECT_EQ(Requested().preferredRefreshRate, 30) << "the profile's frame rate";
}

// The forced value is a target height, and the width shrinks by the same ratio: 1280 / 3200 * 1440
// = 576. A target at or above the screen's height leaves the native size alone.
TEST_F(QualityManagerTest, AForcedResolutionScalesTheWidthAndNeverRaisesTheSize) {
    struct Row {
        int screenWidth, screenHeight, resolution, width, height;
    };
    const Row rows[] = {
        {1080, 2340, 1920, 886, 1920}, // 1920 / 2340 * 1080 = 886.15
        {1080, 1600, 1920, 1080, 1600}, // higher than the screen: kept
        {1080, 1920, 1920, 1080, 1920}, {1440, 3200, 1280, 576, 1280},
        {1125, 2436, 1218, 562, 1218}, // 562.5 rounds to the even 562
    };
    Clock(2400);
    for (const Row& row : rows) {
        // The size has to be set before the manager starts, because that is when it captures the
        // original width and height.
        world->SetScreenSize(row.screenWidth, row.screenHeight);
        QualityManager* manager = MakeManager({Profile(GameQuality::Best, true, row.resolution, 30)});
        // Emptied before the frame so that the quality line is entry 0 and the resolution line
        // entry 1.
        infos.clear();
        Frames(1);
        EXPECT_EQ(Requested().width, row.width)
            << row.screenWidth << " x " << row.screenHeight << " to " << row.resolution;
        EXPECT_EQ(Requested().height, row.height);
        // The profile was built with 30, so 60 here shows that its own frame rate is not used on
        // this path.
        EXPECT_EQ(Requested().preferredRefreshRate, 60) << "a forced resolution asks for 60 Hz";
        ASSERT_EQ(infos.size(), 2u);
        EXPECT_EQ(infos[1],
                  "[QualityManager] Screen resolution changed to " + std::to_string(row.width) + " x " +
                      std::to_string(row.height));
        world->DestroyImmediate(&manager->gameObject());
    }
}

// 1 / 2340 * 1080 = 0.46 rounds to a width of 0. The computed size is still logged, but it is
// refused and never reaches the display.
TEST_F(QualityManagerTest, AResolutionThatRoundsToNothingIsNotRequested) {
    Clock(2400);
    MakeManager({Profile(GameQuality::Best, true, 1)});
    Frames(1);
    EXPECT_TRUE(Logged("[QualityManager] Screen resolution changed to 0 x 1"));
    EXPECT_TRUE(Logged("[QualityManager] The screen resolution 0 x 1 cannot be set."));
    EXPECT_FALSE(PlatformServices::displaySettings().Requested());
}

TEST_F(QualityManagerTest, LaterChangesScaleFromTheSizeCapturedAtStartUp) {
    Clock(2400);
    auto best = Profile(GameQuality::Best, true, 1920);
    auto low = Profile(GameQuality::Low, true, 1280);
    QualityManager* manager = MakeManager({best, low});
    Frames(1);
    EXPECT_EQ(Requested().width, 886);
    world->SetScreenSize(886, 1920); // what a backend applying the request would report
    manager->ChangeQuality(GameQuality::Low);
    // 1280 / 2340 * 1080 = 590.77, which rounds to 591.
    EXPECT_EQ(Requested().width, 591) << "1280 / 2340 * 1080, not compounded";
    EXPECT_EQ(Requested().height, 1280);
    EXPECT_EQ(manager->CurrentQuality(), GameQuality::Low);
}

TEST_F(QualityManagerTest, ASingleProfileIsAppliedWhateverItsLevel) {
    // This clock calls for Best, yet the lone Low profile is used without any match.
    Clock(2400);
    auto low = Profile(GameQuality::Low);
    QualityManager* manager = MakeManager({low});
    Frames(1);
    EXPECT_EQ(manager->currentQualityData, low);
    EXPECT_TRUE(Logged("[QualityManager] Change quality to Low"));
}

TEST_F(QualityManagerTest, WithoutAMatchingLevelTheFirstProfileIsApplied) {
    // 1000 MHz calls for Low, which neither profile offers. The fallback is the head of the list,
    // not the nearest level, or Medium would have won.
    Clock(1000);
    auto best = Profile(GameQuality::Best);
    QualityManager* manager = MakeManager({best, Profile(GameQuality::Medium)});
    Frames(1);
    EXPECT_EQ(manager->currentQualityData, best);
}

TEST_F(QualityManagerTest, MissingProfilesRaiseErrors) {
    QualityManager* manager = MakeManager({});
    // At start-up the missing data ends up as a log line and the frame still completes, whereas
    // the direct calls below throw to their caller.
    Frames(1);
    EXPECT_TRUE(Logged("[QualityManager] There is no quality data.")) << "raised at start-up";
    EXPECT_FALSE(PlatformServices::displaySettings().Requested());
    // With one profile present, the next failure concerns the missing level and not an empty list.
    manager->qualityDatas = {Profile(GameQuality::Best)};
    try {
        manager->ChangeQuality(GameQuality::Lowest);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "[QualityManager] There is no quality data for Lowest.");
    }
    EXPECT_THROW(manager->ChangeQuality(std::shared_ptr<QualityDataBase>()), std::invalid_argument);
}

TEST_F(QualityManagerTest, NextQualityStepsDownAndWrapsWithoutChangingAnything) {
    const std::pair<GameQuality, GameQuality> rows[] = {{GameQuality::Best, GameQuality::Medium},
                                                        {GameQuality::Medium, GameQuality::Low},
                                                        {GameQuality::Low, GameQuality::Lowest},
                                                        {GameQuality::Lowest, GameQuality::Best}};
    Clock(2400);
    QualityManager* manager = MakeManager({Profile(GameQuality::Best), Profile(GameQuality::Medium),
                                           Profile(GameQuality::Low), Profile(GameQuality::Lowest)});
    Frames(1);
    for (auto [current, next] : rows) {
        // Puts the manager on the row's starting level. The second check below then shows that
        // asking for the next level did not move it there.
        manager->ChangeQuality(current);
        EXPECT_EQ(manager->GetNextQuality(), next);
        EXPECT_EQ(manager->CurrentQuality(), current) << "only an answer";
    }
}

TEST_F(QualityManagerTest, LogSystemInfoWritesTheDeviceInOrder) {
    DeviceInfo device;
    device.SetProcessorType("ARMv8 Octa");
    device.SetProcessorCount(8);
    device.SetProcessorFrequencyMhz(2840);
    device.SetGraphicsDeviceName("Mali-G78");
    device.SetGraphicsDeviceType("OpenGLES3");
    device.SetGraphicsShaderLevel(50);
    device.SetGraphicsMemoryMb(2048);
    PlatformServices::SetDeviceInfo(device);
    QualityManager* manager = MakeManager({Profile(GameQuality::Best)});
    Frames(1);
    // Drops the quality line written at start-up, so the comparison covers only the eight device
    // lines. The screen size among them comes from the world and not from the DeviceInfo.
    infos.clear();
    manager->LogSystemInfo();
    EXPECT_EQ(infos,
              (std::vector<std::string>{
                  "[QualityManager] Processor Type : ARMv8 Octa",
                  "[QualityManager] Procesor Count : 8",
                  "[QualityManager] Processor Frequency : 2840",
                  "[QualityManager] Screen Resolution : 1080 x 2340",
                  "[QualityManager] Graphics Device Name : Mali-G78",
                  "[QualityManager] Graphics Device Type : OpenGLES3",
                  "[QualityManager] Graphics Shader Level : 50",
                  "[QualityManager] Graphics Memory Size : 2048",
              }));
}
