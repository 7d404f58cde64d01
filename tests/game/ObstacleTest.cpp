/*
 * Checks how an obstacle moves and how it answers a hit. The motion tests follow its x over
 * several legs and make sure that its tween ends with it; the hit tests throw a knife or another
 * body at a resting wall and look at the recorded sounds and playing effects. Effects exist only
 * after InstallEffects, so a test that expects or excludes sparks calls it before the hit.
 */
#include "engine/tween/TweenManager.h"
#include "game/HitObjectFixture.h"
#include "game/Obstacle.h"

using namespace engine;

namespace {

class ObstacleHits : public HitObjectFixture {
protected:
    Obstacle* MakeObstacle(Vector3 position, bool moving, float offset = 10, float duration = 2) {
        return Place<Obstacle>(*GameTemplates::MakeObstacle({6, 3, 0.4f}, moving, offset, duration), position);
    }
};

} // namespace

TEST_F(ObstacleHits, AMovingObstacleSlidesAlongXAndBackForever) {
    // The offset counts from the starting x: from 2, an offset of 10 leads to 12 and one of -3 to
    // -1. After an odd number of legs the obstacle is at the far end, after an even number back at
    // the start.
    const struct {
        bool moving;
        float offset, duration;
        // Expected x at 0.5, 1, 2, 3 and 4 legs' worth of time (in legs).
        float atHalf, atOne, atTwo, atThree, atFour;
    } cases[] = {
        {true, 10, 2, 7, 12, 2, 12, 2}, // the defaults, from x = 2
        {true, -3, 1, 0.5f, -1, 2, -1, 2},
        {false, 10, 2, 2, 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " duration " << c.duration << " moving "
                                        << c.moving);
        Obstacle* o = MakeObstacle({2, 1.5f, 5}, c.moving, c.offset, c.duration);
        const double leg = c.duration;
        auto x = [&] { return o->transform().position().x; };
        Seconds(leg * 0.5);
        // In mid-leg a single frame matters: 10 units in 2 s average 0.083 a frame, so the
        // tolerance is wider than at the ends.
        EXPECT_NEAR(x(), c.atHalf, 0.25);
        Seconds(leg * 0.5);
        EXPECT_NEAR(x(), c.atOne, 0.1);
        Seconds(leg);
        EXPECT_NEAR(x(), c.atTwo, 0.1);
        Seconds(leg);
        EXPECT_NEAR(x(), c.atThree, 0.1);
        Seconds(leg);
        EXPECT_NEAR(x(), c.atFour, 0.1);
        EXPECT_NEAR(o->transform().position().z, 5, 1e-4);
        world->DestroyImmediate(&o->gameObject());
    }
}

TEST_F(ObstacleHits, ADestroyedObstacleTakesItsTweenWithIt) {
    Obstacle* o = MakeObstacle({0, 1.5f, 5}, true);
    Frames(2);
    // Taken while the transform still exists, since the tween has to be looked up after its
    // destruction.
    const ObjectHandle t = o->transform().Handle();
    ASSERT_TRUE(world->tweens().IsTweening(o->transform()));
    world->Destroy(&o->gameObject());
    Frames(1);
    // Finding nothing to kill means that the tween had already gone with the object.
    EXPECT_EQ(world->tweens().KillOf(t), 0);
}

TEST_F(ObstacleHits, AKnifeRingsTheMetalAndSparksAtTheContact) {
    InstallEffects();
    MakeObstacle({0, 1.5f, 6}, false);
    Knife* knife = MakeKnife();
    knife->Fly(4);
    Seconds(0.5);
    // Must hold before plays.back() is used, which needs a list that is not empty.
    ASSERT_EQ(sounds->Count("HitMetal"), 1);
    const auto& play = sounds->plays.back();
    EXPECT_GE(play.volume, 0.8f);
    EXPECT_LE(play.volume, 1.0f);
    EXPECT_GE(play.pitch, 0.8f);
    EXPECT_LE(play.pitch, 1.2f);
    EXPECT_TRUE(play.preventDuplicate);
    const auto sparks = Playing("MetalHitEffect");
    ASSERT_EQ(sparks.size(), 1u);
    // The wall is 0.4 deep around z = 6, so its near face lies at 5.8.
    EXPECT_NEAR(sparks[0]->transform().position().z, 5.8f, 0.2f) << "on the wall's near face";
    EXPECT_NEAR(sparks[0]->transform().position().x, 0, 0.2f);
    EXPECT_EQ(knife->state, Knife::State::Flying);
    EXPECT_LT(knife->rigidBody->velocity().z, 0) << "the physics turned it back";
}

TEST_F(ObstacleHits, AnythingButAKnifeHitsInSilence) {
    InstallEffects();
    MakeObstacle({0, 1.5f, 6}, false);
    // Unhindered it would be at z = 15 after half a second, so a position short of 5.8 shows that
    // the wall stopped it.
    GameObject* stranger = MakeStranger({0, 1.5f, 0}, {0, 0, 30});
    Seconds(0.5);
    EXPECT_LT(stranger->transform().position().z, 5.8f) << "it did reach the wall and stopped there";
    EXPECT_TRUE(sounds->plays.empty());
    EXPECT_TRUE(Playing("MetalHitEffect").empty());
}

TEST_F(ObstacleHits, WithoutAnEffectManagerTheSoundStillPlays) {
    MakeObstacle({0, 1.5f, 6}, false);
    MakeKnife()->Fly(4);
    Seconds(0.5);
    EXPECT_EQ(sounds->Count("HitMetal"), 1);
    EXPECT_TRUE(errors.empty());
}
