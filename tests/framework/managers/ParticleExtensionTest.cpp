/*
 * Checks the ParticleExtension helpers by calling them on a live particle system and reading the
 * system's settings back. The burst test also runs frames, because it must tell particles emitted
 * at once from those the burst produces later. The setter tests look at fields alone, and the
 * color test builds a three-level hierarchy to see how far a color travels.
 */
#include "framework/managers/ParticleExtension.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using Frameworks::Managers::ParticleExtension;

namespace {

class ParticleExtensionTest : public WorldFixture {
protected:
    // Turns playOnAwake off so the system does not start by itself; a test that wants it running
    // calls Play.
    ParticleSystem* System(GameObject* parent = nullptr, const char* name = "Effect") {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        return ps;
    }
};

TEST_F(ParticleExtensionTest, BurstReplacesTheBurstsWithOneExactBurstAndEmitsOne) {
    ParticleSystem* ps = System();
    // Two bursts are seeded so that a size of 1 afterwards proves the old list was replaced, not
    // extended.
    ps->emission.bursts = {{0.5f, 1, 9, 4, 0.3f}, {1, 2, 2, 1, 0.01f}};
    ParticleExtension::Burst(*ps, 12);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    const auto& b = ps->emission.bursts[0];
    EXPECT_EQ(b.time, 0);
    EXPECT_EQ(b.minCount, 12);
    EXPECT_EQ(b.maxCount, 12);
    EXPECT_EQ(b.cycleCount, 1);
    EXPECT_FLOAT_EQ(b.repeatInterval, 0.01f);
    // Read before Play and before a frame has run, so this particle was emitted by Burst itself.
    EXPECT_EQ(ps->particleCount(), 1);
    // With the rate at zero, only the burst can add particles: the 1 already alive plus 12 gives
    // the 13 expected below.
    ps->emission.rateOverTime = 0;
    ps->Play();
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 13);
}

TEST_F(ParticleExtensionTest, EachSetterChangesItsOneSetting) {
    ParticleSystem* ps = System();
    ParticleExtension::EnableEmission(*ps, false);
    EXPECT_FALSE(ps->emission.enabled);
    ParticleExtension::SetEmissionRateOverTime(*ps, 7);
    EXPECT_EQ(ps->emission.rateOverTime.constant(), 7);
    // Starts from a random range, so the check on the random flag fails if the setter changes only
    // the number and leaves the range mode on.
    ps->emission.rateOverTime = engine::MinMaxFloat::Between(1, 2);
    ParticleExtension::SetRateOverTime(*ps, 2.5f);
    EXPECT_FALSE(ps->emission.rateOverTime.random) << "becomes a constant";
    EXPECT_EQ(ps->emission.rateOverTime.constant(), 2.5f);
    ParticleExtension::SetGravity(*ps, 0.75f);
    EXPECT_EQ(ps->main.gravityModifier, 0.75f);
    ps->main.startLifetime = engine::MinMaxFloat::Between(1, 4);
    ParticleExtension::SetStartLifeTime(*ps, 3);
    EXPECT_FALSE(ps->main.startLifetime.random);
    EXPECT_EQ(ps->main.startLifetime.constant(), 3);
    ParticleExtension::SetStartSpeedMultiplier(*ps, 1.5f);
    EXPECT_EQ(ps->main.startSpeedMultiplier, 1.5f);
    ParticleExtension::SetStopAction(*ps, ParticleSystem::StopAction::Disable);
    EXPECT_EQ(ps->main.stopAction, ParticleSystem::StopAction::Disable);
    ParticleExtension::SetMaxParticles(*ps, 42);
    EXPECT_EQ(ps->main.maxParticles, 42);
    ParticleExtension::SetShapeType(*ps, ParticleSystem::ShapeType::Box);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystem::ShapeType::Box);
    ParticleExtension::SetSimulationSpace(*ps, ParticleSystem::SimulationSpace::World);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystem::SimulationSpace::World);
}

TEST_F(ParticleExtensionTest, StartColorReachesDirectChildrenOnlyWhenAsked) {
    ParticleSystem* root = System(nullptr, "Root");
    ParticleSystem* child = System(&root->gameObject(), "Child");
    // The third level separates a walk over direct children from a full descent: the grandchild
    // must still be white after the root and child turn red.
    ParticleSystem* grandchild = System(&child->gameObject(), "Grandchild");
    ParticleExtension::SetStartColor(*root, Color::Blue(), false);
    EXPECT_EQ(root->main.startColor.constant(), Color::Blue());
    EXPECT_EQ(child->main.startColor.constant(), Color::White());
    ParticleExtension::SetStartColor(*root, Color::Red(), true);
    EXPECT_EQ(root->main.startColor.constant(), Color::Red());
    EXPECT_EQ(child->main.startColor.constant(), Color::Red());
    EXPECT_EQ(grandchild->main.startColor.constant(), Color::White()) << "one level only";
}

} // namespace
