/*
 * Steps a particle system frame by frame and checks emission by rate, burst and hand, then expiry,
 * motion, start shapes, stop actions, copying and seeding. Apart from the play-on-awake case, the
 * tests start from QuietSystem, which hands back a system that emits nothing by itself, and turn
 * on just the setting under test. Frames then advances time at sixty steps to the second, and
 * results are read through particleCount, GetParticles or particles(). The SeededRun cases build
 * their own worlds so that they can choose the seed.
 */
#include "engine/particles/ParticleSystem.h"
#include <gtest/gtest.h>
#include <array>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"

using engine::Color;
using engine::GameObject;
using engine::MinMaxColor;
using engine::MinMaxFloat;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// A system that emits only what a test asks for: no rate, no bursts,
// long-lived particles at rest, not started by activation.
ParticleSystem* QuietSystem(GameObject& g) {
    // Added while hidden, so the default play on activation does not run.
    const bool wasActive = g.activeSelf();
    g.SetActive(false);
    auto* ps = g.AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    // The runs here last a few seconds at most, so 100 s keeps particles from expiring and counts
    // add up, unless a test shortens the lifetime. The 100 s duration likewise keeps a cycle from
    // wrapping and firing its bursts again.
    ps->main.startLifetime = 100;
    ps->main.startSpeed = 0;
    ps->main.duration = 100;
    ps->emission.rateOverTime = 0;
    // Showing the object is itself an activation, so playOnAwake must already be false here.
    // Restoring the earlier state leaves an object hidden if the caller had it hidden.
    g.SetActive(wasActive);
    return ps;
}

class ParticleSystemTest : public WorldFixture {
protected:
    // Makes a new object on each call, so a test that loops over settings gets a fresh system per
    // pass.
    GameObject& Object(const char* name = "Effect") { return *GameObject::Create(name); }
};

// The expected count is rate * frames / 60, rounded down, with a negative rate taken as zero: 10 a
// second over 150 frames gives 25.
struct RateCase {
    float rate;
    int frames;
    int expected;
};

class ParticleRateTest : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, EmitsRateTimesElapsedSeconds) {
    const RateCase c = GetParam();
    auto* ps = QuietSystem(Object());
    ps->emission.rateOverTime = c.rate;
    ps->Play();
    Frames(c.frames);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// One frame at 10 a second earns a sixth of a particle and shows none, while six frames earn
// exactly one. That passes only if the fractions carry over from step to step.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{10, 1, 0}, RateCase{10, 6, 1}, RateCase{10, 60, 10},
                                           RateCase{10, 150, 25}, RateCase{60, 60, 60}, RateCase{0, 120, 0},
                                           RateCase{-5, 60, 0}));

TEST_F(ParticleSystemTest, EmissionDisabledEmitsNeitherRateNorBursts) {
    auto* ps = QuietSystem(Object());
    ps->emission.rateOverTime = 30;
    // The fields are time, least count, greatest count, number of repeats and seconds between
    // repeats. With emission on, this would fire 5 particles at time 0.
    ps->emission.bursts = {{0, 5, 5, 1, 0.01f}};
    ps->emission.enabled = false;
    ps->Play();
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    // Disabled emission silences the output, but the cycle itself keeps running.
    EXPECT_TRUE(ps->isPlaying());
}

// The bursts give 5 at 0 s, 2 each at 0.2, 0.3 and 0.4 s, and 7 at 0.5 s, so the running totals
// are 5, 7, 11 and 18. They are listed out of time order, which must not matter.
TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesWithTheirCounts) {
    auto* ps = QuietSystem(Object());
    ps->emission.bursts = {{0, 5, 5, 1, 0.01f}, {0.5f, 7, 7, 1, 0.01f}, {0.2f, 2, 2, 3, 0.1f}};
    ps->Play();
    // This frame fires the burst at time 0 and also puts the later checks one step past a burst
    // time: 13, 25 and 31 frames are about 0.217, 0.417 and 0.517 s. Landing right on 0.2 or 0.5
    // would leave the result to float rounding.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(12); // 0.2 s: the first of three repeated bursts
    EXPECT_EQ(ps->particleCount(), 7);
    Frames(12); // 0.4 s: all three repeats
    EXPECT_EQ(ps->particleCount(), 11);
    Frames(6); // past 0.5 s
    EXPECT_EQ(ps->particleCount(), 18);
    // Another second adds nothing, because the repeats are used up and the 100 s cycle has not
    // come round.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 18);
}

TEST_F(ParticleSystemTest, BurstsRepeatEachLoopButNotWithoutLooping) {
    for (bool looping : {true, false}) {
        auto* ps = QuietSystem(Object());
        ps->main.duration = 1;
        ps->main.looping = looping;
        ps->emission.bursts = {{0, 4, 4, 1, 0.01f}};
        ps->Play();
        // 150 frames are 2.5 s, so a looping 1 s cycle starts at 0, 1 and 2 s and makes 3 * 4 = 12
        // particles. Without looping, the single cycle makes 4 and play ends by itself at 1 s.
        Frames(150);
        EXPECT_EQ(ps->particleCount(), looping ? 12 : 4) << "looping " << looping;
        EXPECT_EQ(ps->isPlaying(), looping);
    }
}

TEST_F(ParticleSystemTest, BurstCountRangeStaysWithinBothEnds) {
    auto* ps = QuietSystem(Object());
    ps->emission.bursts = {{0, 2, 4, 1, 0.01f}};
    // Indexed by particle count, so slots 0 to 4 are needed even though only 2 to 4 should be set.
    std::array<bool, 5> seen{};
    for (int i = 0; i < 200; ++i) {
        // Both halves of this are needed. Clearing stops the long-lived particles from adding up
        // between passes, and stopping lets Play begin a new cycle at time 0, where the burst
        // fires.
        ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        ps->Play();
        Frames(1);
        const int made = ps->particleCount();
        ASSERT_GE(made, 2);
        ASSERT_LE(made, 4);
        // The ASSERT pair leaves the test on a count outside 2 to 4, so this index stays within
        // the array.
        seen[static_cast<std::size_t>(made)] = true;
    }
    // Over 200 evenly spread draws, the chance of missing one of three counts is negligible, so a
    // gap here means that an end of the range is left out.
    EXPECT_TRUE(seen[2] && seen[3] && seen[4]);
}

TEST_F(ParticleSystemTest, ParticlesExpireAfterTheirLifetime) {
    auto* ps = QuietSystem(Object());
    ps->main.startLifetime = 0.5f;
    ps->Emit(3);
    // One slot more than needed, so a result of 3 shows that GetParticles returns the number
    // copied and not the buffer's size.
    std::array<Particle, 4> buf;
    ASSERT_EQ(ps->GetParticles(buf), 3);
    EXPECT_FLOAT_EQ(buf[0].startLifetime, 0.5f);
    EXPECT_FLOAT_EQ(buf[0].remainingLifetime, 0.5f);
    // 24 frames are 0.4 s and leave 0.1 s of life; the 12 after them bring the total to 0.6 s,
    // past the 0.5 s lifetime.
    Frames(24);
    ASSERT_EQ(ps->GetParticles(buf), 3);
    EXPECT_NEAR(buf[0].remainingLifetime, 0.1f, 1e-4f);
    Frames(12);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsDownInWorldAxesWhateverTheRotation) {
    for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        GameObject& g = Object();
        // A quarter turn about z makes the object's own down point sideways in the world, so
        // gravity applied in local axes would show up in x.
        g.transform().SetEulerAngles({0, 0, 90});
        auto* ps = QuietSystem(g);
        ps->main.simulationSpace = space;
        ps->main.gravityModifier = 1;
        ps->Emit(1);
        Frames(60);
        std::array<Particle, 1> p;
        ASSERT_EQ(ps->GetParticles(p), 1);
        // In local space the velocity is stored in the object's axes, so it is turned back to
        // world axes before the comparison. After 60 steps it equals one second of gravity.
        Vector3 v = space == ParticleSystem::SimulationSpace::World ? p[0].velocity
                                                                    : g.transform().TransformDirection(p[0].velocity);
        EXPECT_NEAR(v.x, 0, 1e-3f);
        EXPECT_NEAR(v.y, -ParticleSystem::GRAVITY, 1e-3f);
        EXPECT_NEAR(v.z, 0, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, VelocityMovesParticlesAndHalfGravityHalvesTheFall) {
    auto* ps = QuietSystem(Object());
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.gravityModifier = 0.5f;
    ps->Emit(1);
    std::array<Particle, 1> p;
    ps->GetParticles(p);
    // The shape decides where a particle starts even at zero speed, so a known position and
    // velocity are written over the emitted ones.
    p[0].position = {0, 0, 0};
    p[0].velocity = {3, 0, 0};
    ps->SetParticles(p);
    Frames(60);
    ps->GetParticles(p);
    EXPECT_NEAR(p[0].position.x, 3, 1e-3f);
    // The fall sums velocities of 1, 2, up to 60 steps of gravity: 1830 / 3600 = 61/120 of the
    // one-second gain, slightly more than the 1/2 of continuous motion.
    EXPECT_NEAR(p[0].velocity.y, -ParticleSystem::GRAVITY * 0.5f, 1e-3f);
    // Each step moves by the velocity after that step's gravity.
    EXPECT_NEAR(p[0].position.y, -ParticleSystem::GRAVITY * 0.5f * 61.0f / 120.0f, 1e-3f);
}

// The root's particles die at 0.3 s and its cycle ends at 0.5 s, but the child's particle lives to
// 1.5 s. The stop action belongs to the root alone and has to wait for the whole tree.
TEST_F(ParticleSystemTest, StopActionDisableDeactivatesOnceTheSystemAndItsChildrenFinish) {
    GameObject& root = Object("Root");
    auto* ps = QuietSystem(root);
    ps->main.duration = 0.5f;
    ps->main.looping = false;
    ps->main.startLifetime = 0.3f;
    ps->main.stopAction = ParticleSystem::StopAction::Disable;
    ps->emission.bursts = {{0, 3, 3, 1, 0.01f}};
    GameObject* child = GameObject::Create("Child", &root);
    auto* cps = QuietSystem(*child);
    cps->main.startLifetime = 1.5f;
    cps->emission.bursts = {{0, 1, 1, 1, 0.01f}};
    cps->main.duration = 0.2f;
    cps->main.looping = false;

    ps->Play(); // with children
    Frames(1);
    EXPECT_TRUE(cps->isPlaying());
    Frames(60); // the root is spent, the child's particle still lives
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(root.activeSelf());
    // 101 frames in all are about 1.68 s, past the child's 1.5 s, so the tree is finished and the
    // root turns itself off.
    Frames(40);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(cps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopActionNoneKeepsTheObjectActive) {
    GameObject& g = Object();
    // QuietSystem leaves stopAction alone, so this pins the default as well. The 30 frames below
    // are 0.5 s, well past the 0.1 s lifetime.
    auto* ps = QuietSystem(g);
    ps->main.startLifetime = 0.1f;
    ps->Emit(2);
    Frames(30);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(g.activeSelf());
}

TEST_F(ParticleSystemTest, EmitOnlyBurstAlsoEndsInTheStopAction) {
    GameObject& g = Object();
    auto* ps = QuietSystem(g);
    ps->main.startLifetime = 0.1f;
    ps->main.stopAction = ParticleSystem::StopAction::Disable;
    // An idle system looks just like a finished one, neither playing nor holding particles, yet it
    // must not fire its stop action.
    Frames(3);
    EXPECT_TRUE(g.activeSelf()) << "a system that never ran does not count as finished";
    // Emitting by hand, without Play, is enough to count as having run. Ten frames, about 0.17 s,
    // outlast the 0.1 s lifetime.
    ps->Emit(2);
    Frames(10);
    EXPECT_FALSE(g.activeSelf());
}

TEST_F(ParticleSystemTest, EmitWorksStoppedAndIsCappedByMaxParticles) {
    GameObject& g = Object();
    auto* ps = QuietSystem(g);
    ps->main.maxParticles = 8;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Only the room left under the cap is filled: 5 held plus 5 asked for gives 8. The negative
    // count after it neither adds nor removes anything.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->main.maxParticles = 3; // a smaller cap drops the excess at the next use
    ps->Emit(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, InactiveOrDisabledSystemHoldsNoParticlesAndIgnoresPlay) {
    GameObject& g = Object();
    auto* ps = QuietSystem(g);
    ps->Emit(4);
    g.SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    // On an inactive object both calls are ignored rather than held back until it is shown again.
    ps->Emit(4);
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    g.SetActive(true);
    // The object is active again here, so this shows that the component's own switch blocks Play
    // too.
    ps->SetEnabled(false);
    ps->Play();
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnEveryActivation) {
    GameObject& g = Object();
    // Added directly rather than through QuietSystem, because the default playOnAwake is what is
    // being tested. Adding to an active object counts as its first activation.
    auto* ps = g.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    g.SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    g.SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestartTheCycle) {
    auto* ps = QuietSystem(Object());
    ps->Play();
    Frames(30);
    const float t = ps->time();
    EXPECT_NEAR(t, 0.5f, 1e-4f);
    // No frame passes between these calls, so the times can be compared closely: a second Play
    // leaves 0.5 s alone, while Stop followed by Play goes back to 0.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->Stop();
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

// Play, Stop, Clear and IsAlive include descendants at any depth by default, and passing false
// limits them to the one system. Three levels are used so that reaching only direct children would
// fail.
TEST_F(ParticleSystemTest, StopAndClearReachChildrenOnlyWhenAsked) {
    GameObject& root = Object("Root");
    auto* ps = QuietSystem(root);
    auto* cps = QuietSystem(*GameObject::Create("Child", &root));
    auto* gps = QuietSystem(*GameObject::Create("Grandchild", &cps->gameObject()));
    ps->Play(false);
    EXPECT_FALSE(cps->isPlaying());
    ps->Play();
    EXPECT_TRUE(cps->isPlaying());
    EXPECT_TRUE(gps->isPlaying());
    ps->Stop(false);
    EXPECT_FALSE(ps->isPlaying());
    // The root is stopped and empty, so it counts as alive only through the descendants that are
    // still playing.
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->IsAlive(false));
    // Gives each system two particles, so the counts show which ones a Clear reached.
    for (auto* s : {ps, cps, gps}) s->Emit(2);
    ps->Clear(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(gps->particleCount(), 2);
    ps->Clear();
    EXPECT_EQ(gps->particleCount(), 0);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    // The grandchild's own active flag is still on; its hidden parent is what keeps it from
    // counting.
    cps->gameObject().SetActive(false);
    gps->Play();
    EXPECT_FALSE(ps->IsAlive()) << "systems under an inactive object do not count";
}

TEST_F(ParticleSystemTest, GetAndSetParticlesRoundTripEveryField) {
    auto* ps = QuietSystem(Object());
    ps->main.maxParticles = 4;
    ps->Emit(3);
    std::array<Particle, 8> buf;
    ASSERT_EQ(ps->GetParticles(buf), 3);
    for (int i = 0; i < 3; ++i) {
        // Values differ by index and by field, so swapped particles or mixed-up fields would fail
        // the comparison.
        buf[i].position = {float(i), 2, 3};
        buf[i].velocity = {0, float(i), 0};
        buf[i].color = Color(0.1f * i, 0.2f, 0.3f, 0.5f);
        buf[i].size = 2.0f + i;
        buf[i].remainingLifetime = 7;
        buf[i].startLifetime = 9;
    }
    // The buffer has eight slots but just three were filled, so the span is cut to those.
    ps->SetParticles(std::span<const Particle>(buf.data(), 3));
    std::array<Particle, 8> back;
    ASSERT_EQ(ps->GetParticles(back), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].position, buf[i].position);
        EXPECT_EQ(back[i].velocity, buf[i].velocity);
        EXPECT_EQ(back[i].color, buf[i].color);
        EXPECT_EQ(back[i].size, buf[i].size);
        EXPECT_EQ(back[i].remainingLifetime, 7);
        EXPECT_EQ(back[i].startLifetime, 9);
    }
    EXPECT_EQ(ps->particles().size(), 3u);

    std::array<Particle, 2> small;
    EXPECT_EQ(ps->GetParticles(small), 2) << "copies no more than the buffer holds";
    ps->SetParticles(buf);
    EXPECT_EQ(ps->particleCount(), 4) << "capped by maxParticles";
    buf[0].remainingLifetime = 0;
    // Writing two entries replaces the four held before instead of adding to them, which is why
    // one survivor is expected after the step.
    ps->SetParticles(std::span<const Particle>(buf.data(), 2));
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 1) << "a particle written with no lifetime left dies at the next step";
}

TEST_F(ParticleSystemTest, StartSettingsComeFromTheirRanges) {
    auto* ps = QuietSystem(Object());
    // Matches the number emitted, so the cap cannot thin out the sample.
    ps->main.maxParticles = 500;
    ps->main.startLifetime = MinMaxFloat::Between(1, 2);
    ps->main.startSpeed = MinMaxFloat::Between(3, 4);
    ps->main.startSpeedMultiplier = 2;
    ps->main.startSize = MinMaxFloat::Between(0.5f, 0.75f);
    ps->main.startColor = MinMaxColor::Between(Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1));
    ps->Emit(500);
    float minSpeed = 1e9f, maxSpeed = 0;
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.startLifetime, 1);
        EXPECT_LE(p.startLifetime, 2);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 0.75f);
        // Blending (0, 0) with (1, 0.5) by one factor t gives r = t and g = 0.5t, so green is half
        // of red at any t. Separate draws per channel would break that.
        EXPECT_NEAR(p.color.g, p.color.r * 0.5f, 1e-5f) << "a colour range mixes both ends with one draw";
        float s = p.velocity.Magnitude();
        minSpeed = std::min(minSpeed, s);
        maxSpeed = std::max(maxSpeed, s);
    }
    // The multiplier of 2 turns the 3 to 4 range into 6 to 8. The spread check after these bounds
    // rules out one fixed speed for all 500.
    EXPECT_GE(minSpeed, 6 - 1e-3f);
    EXPECT_LE(maxSpeed, 8 + 1e-3f);
    EXPECT_GT(maxSpeed - minSpeed, 1.5f);
}

TEST_F(ParticleSystemTest, ShapesBoundStartPositionsAndDirections) {
    struct ShapeCase {
        ParticleSystem::ShapeType type;
        const char* name;
    };
    for (ShapeCase c :
         {ShapeCase{ParticleSystem::ShapeType::Sphere, "sphere"}, ShapeCase{ParticleSystem::ShapeType::Cone, "cone"},
          ShapeCase{ParticleSystem::ShapeType::Box, "box"}}) {
        auto* ps = QuietSystem(Object());
        // At unit speed the velocity is also the direction, so it can be compared as one below.
        ps->main.startSpeed = 1;
        ps->shape.shapeType = c.type;
        ps->shape.radius = 2;
        ps->shape.angle = 30;
        ps->shape.boxSize = {1, 2, 4};
        ps->Emit(400);
        for (const Particle& p : ps->particles()) {
            const Vector3 pos = p.position, dir = p.velocity;
            EXPECT_NEAR(dir.Magnitude(), 1, 1e-4f) << c.name;
            switch (c.type) {
            case ParticleSystem::ShapeType::Sphere:
                EXPECT_LE(pos.Magnitude(), 2 + 1e-4f) << c.name;
                // Very close to the centre the direction of the position is mostly rounding error,
                // so those particles skip the check. A dot product above 0.999 allows about 2.6
                // degrees.
                if (pos.Magnitude() > 1e-3f) {
                    EXPECT_GT(Vector3::Dot(pos.Normalized(), dir), 0.999f) << c.name;
                }
                break;
            case ParticleSystem::ShapeType::Cone:
                // Cone particles start on a flat disc of the given radius and lean at most the
                // given angle from forward.
                EXPECT_EQ(pos.z, 0) << c.name;
                EXPECT_LE(pos.XY().Magnitude(), 2 + 1e-4f) << c.name;
                EXPECT_LE(Vector3::Angle(dir, Vector3::Forward()), 30 + 1e-2f) << c.name;
                break;
            case ParticleSystem::ShapeType::Box:
                // boxSize is the full extent, so {1, 2, 4} bounds the positions at 0.5, 1 and 2
                // either side of the centre.
                EXPECT_LE(std::abs(pos.x), 0.5f + 1e-5f);
                EXPECT_LE(std::abs(pos.y), 1.0f + 1e-5f);
                EXPECT_LE(std::abs(pos.z), 2.0f + 1e-5f);
                EXPECT_EQ(dir, Vector3::Forward());
                break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheEmitterMoves) {
    for (auto space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        GameObject& g = Object();
        g.transform().SetPosition({10, 0, 0});
        auto* ps = QuietSystem(g);
        ps->shape.shapeType = ParticleSystem::ShapeType::Box;
        // A box of no size starts the particle exactly at the emitter, and zero speed keeps it
        // there, so positions can be compared exactly.
        ps->shape.boxSize = {0, 0, 0};
        ps->main.simulationSpace = space;
        ps->Emit(1);
        g.transform().SetPosition({20, 0, 0});
        Frames(2);
        const bool world = space == ParticleSystem::SimulationSpace::World;
        // A world-space particle keeps the place where it was emitted, while a local one is stored
        // relative to the object and so stays at zero as the object moves.
        EXPECT_EQ(ps->particles()[0].position, world ? Vector3(10, 0, 0) : Vector3(0, 0, 0));
    }
}

TEST_F(ParticleSystemTest, CopiesTakeSettingsButNoParticles) {
    GameObject& g = Object();
    auto* ps = QuietSystem(g);
    ps->main.maxParticles = 7;
    ps->main.gravityModifier = 3;
    ps->emission.bursts = {{0.25f, 2, 3, 1, 0.01f}};
    ps->Emit(5);
    // The source is playing and full of particles when copied, so an empty, stopped copy shows
    // that run-time state is left behind.
    ps->Play();
    GameObject* copy = engine::Instantiate(g);
    auto* cps = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(cps, nullptr);
    EXPECT_EQ(cps->main.maxParticles, 7);
    EXPECT_EQ(cps->main.gravityModifier, 3);
    ASSERT_EQ(cps->emission.bursts.size(), 1u);
    EXPECT_EQ(cps->emission.bursts[0].maxCount, 3);
    EXPECT_EQ(cps->particleCount(), 0);
    EXPECT_FALSE(cps->isPlaying());
}

// Uses plain Test instead of WorldFixture because each run builds a World with a chosen seed and
// lets it go before the next.
class SeededRun : public ::testing::Test {
protected:
    // Particles of a sphere burst with random starts, after a second of a
    // fresh world seeded with `seed`.
    static std::vector<Particle> Run(std::uint64_t seed) {
        engine::WorldOptions o;
        o.seed = seed;
        engine::World world(std::move(o));
        world.CreateScene("Seeded");
        auto* ps = QuietSystem(*GameObject::Create("Effect"));
        ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
        // Ranges instead of constants make speed, lifetime, rate and burst size depend on random
        // draws, so an ignored seed would show.
        ps->main.startSpeed = MinMaxFloat::Between(1, 5);
        ps->main.startLifetime = MinMaxFloat::Between(0.5f, 3);
        ps->main.gravityModifier = 1;
        ps->emission.rateOverTime = MinMaxFloat::Between(20, 40);
        ps->emission.bursts = {{0, 5, 15, 2, 0.2f}};
        ps->Play();
        // 90 steps are 1.5 s, longer than the shortest lifetimes, so removal of dead particles can
        // affect the compared order too.
        world.StepFrames(90);
        // Copied out because the world ends with this function.
        return {ps->particles().begin(), ps->particles().end()};
    }
};

TEST_F(SeededRun, SameSeedRepeatsAndAnotherSeedDiffers) {
    auto a = Run(42), b = Run(42), c = Run(43);
    // An empty run would let the loop below pass without comparing anything. Exact equality is
    // meant there: the same seed must repeat to the bit.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].remainingLifetime, b[i].remainingLifetime);
    }
    bool differs = a.size() != c.size();
    // Runs only when the sizes match, which keeps c[i] in range, and stops at the first
    // difference.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
    EXPECT_TRUE(differs);
}

// An effect draws from a stream of its own: however many particles it
// makes, the game's own draws after it come out the same.
TEST_F(SeededRun, EffectsLeaveTheGamesRandomDrawsAlone) {
    auto gameDrawsAfter = [](int particles) {
        engine::WorldOptions o;
        o.seed = 9;
        engine::World world(std::move(o));
        world.CreateScene("Seeded");
        auto* ps = QuietSystem(*GameObject::Create("Effect"));
        ps->main.maxParticles = 1000;
        ps->main.startSpeed = MinMaxFloat::Between(1, 5);
        ps->main.startColor = MinMaxColor::Between(Color::Black(), Color::White());
        ps->Emit(particles);
        // A braced list is evaluated left to right, so the three draws keep their order. Zero
        // particles give the baseline that 500 must match.
        return std::array<float, 3>{engine::Random::value(), engine::Random::value(), engine::Random::value()};
    };
    EXPECT_EQ(gameDrawsAfter(0), gameDrawsAfter(500));
}

} // namespace
