/*
 * Steps a CanvasGroupBlinker frame by frame and records when its group's alpha flips between 0 and
 * 1. The expected frame numbers fit frames of 1/60 s, so a change of the fixture's frame length
 * would shift them. Covered as well are the alpha threshold, a stopped time scale and an object
 * without a group.
 */
#include "framework/ui/CanvasGroupBlinker.h"
#include <gtest/gtest.h>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Utils::CanvasGroupBlinker;

namespace {

class CanvasGroupBlinkerTest : public WorldFixture {
protected:
    // The group is added before the blinker so that the blinker can find it on its own object.
    // Pass groupOut when the test needs to read the alpha.
    CanvasGroupBlinker* Make(float time, float startAlpha, CanvasGroup** groupOut = nullptr) {
        GameObject* g = GameObject::Create("Blink");
        auto* group = g->AddComponent<CanvasGroup>();
        group->alpha = startAlpha;
        auto* b = g->AddComponent<CanvasGroupBlinker>();
        b->time = time;
        if (groupOut) *groupOut = group;
        return b;
    }
    // Frames (1-based) at which the alpha changed, over `frames` frames.
    std::vector<int> Toggles(const CanvasGroup& group, int frames) {
        std::vector<int> out;
        // Starting from the alpha at the time of the call lets a flip in the very first frame
        // count as frame 1.
        float last = group.alpha;
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            if (group.alpha != last) out.push_back(f);
            last = group.alpha;
        }
        return out;
    }
};

TEST_F(CanvasGroupBlinkerTest, Defaults) {
    CanvasGroupBlinker b;
    EXPECT_FLOAT_EQ(b.time, 0.1f);
    EXPECT_EQ(b.elapsedTime, 0);
    EXPECT_EQ(b.canvasGroup, nullptr);
}

struct BlinkCase {
    float time;
    // Ascending frame numbers; the last one also sets how many frames are run.
    std::vector<int> toggles;
};

// At 0.09 s five frames add up to 0.083 and the sixth reaches 0.1, so the flip comes at 6 and
// counting restarts from zero. A time of 0 flips on every frame.
TEST_F(CanvasGroupBlinkerTest, TogglesOnTheFirstFrameBeyondTimeAndDropsTheExcess) {
    // With the excess kept, 0.02 s would toggle at 2, 3, 4, 5 and 0.09 s at 6, 11, 17.
    const BlinkCase cases[] = {
        {0.02f, {2, 4, 6, 8}},
        {0.09f, {6, 12, 18}},
        {0.0f, {1, 2, 3}},
    };
    for (const BlinkCase& c : cases) {
        CanvasGroup* group = nullptr;
        CanvasGroupBlinker* b = Make(c.time, 1, &group);
        EXPECT_EQ(Toggles(*group, c.toggles.back()), c.toggles) << "time " << c.time;
        // The run stops on a flipping frame, so any excess carried over would show here.
        EXPECT_EQ(b->elapsedTime, 0) << "time " << c.time;
        world->DestroyImmediate(&b->gameObject());
    }
}

// A time of 0.01 s is shorter than one frame, so the first frame always flips. The comparison is
// strict: 0.95 goes to 0, but 0.9 itself goes to 1.
TEST_F(CanvasGroupBlinkerTest, OpacityFlipsToZeroOnlyFromAboveNineTenths) {
    const float starts[] = {1.0f, 0.95f, 0.9f, 0.5f, 0.0f};
    const float expected[] = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        CanvasGroup* group = nullptr;
        CanvasGroupBlinker* b = Make(0.01f, starts[i], &group);
        Frames(1);
        EXPECT_EQ(group->alpha, expected[i]) << "from " << starts[i];
        world->DestroyImmediate(&b->gameObject());
    }
}

TEST_F(CanvasGroupBlinkerTest, CountsScaledTimeSoAPausedGameDoesNotBlink) {
    CanvasGroup* group = nullptr;
    CanvasGroupBlinker* b = Make(0.09f, 1, &group);
    Time::SetTimeScale(0);
    // Unpaused, 30 frames would flip five times and leave the alpha at 0, so a final 1 cannot come
    // from an even number of flips.
    Frames(30);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(b->elapsedTime, 0);
    Time::SetTimeScale(1);
    EXPECT_EQ(Toggles(*group, 6), std::vector<int>{6});
}

TEST_F(CanvasGroupBlinkerTest, WithoutACanvasGroupNothingHappens) {
    GameObject* g = GameObject::Create("Bare");
    auto* b = g->AddComponent<CanvasGroupBlinker>();
    // Twenty frames are about 0.33 s, well past the default 0.1 s, so a flip falls due without a
    // group to apply it to.
    Frames(20);
    EXPECT_EQ(b->canvasGroup, nullptr);
    EXPECT_TRUE(errors.empty());
}

} // namespace
