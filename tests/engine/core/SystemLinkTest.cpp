#include "engine/core/SystemLink.h"
#include <gtest/gtest.h>
#include "support/WorldFixture.h"

namespace {

struct Owner;

// Draws its owner while linked.
struct LinkedSystem : engine::FrameSystem {
    explicit LinkedSystem(engine::World&) {}
    void OnDraw() override;
    Owner* owner = nullptr;
};

struct Owner {
    engine::SystemLink<Owner, LinkedSystem> link;
    int draws = 0;
};

void LinkedSystem::OnDraw() {
    if (owner) ++owner->draws;
}

using SystemLinkTest = WorldFixture;

TEST_F(SystemLinkTest, TheOwnerIsDrawnOnlyWhileLinked) {
    Owner owner;
    ASSERT_TRUE(owner.link.Link(*world, "Linked", owner));
    EXPECT_EQ(owner.link.world(), world.get());
    Frames(2);
    EXPECT_EQ(owner.draws, 2);
    owner.link.Unlink();
    EXPECT_EQ(owner.link.world(), nullptr);
    Frames(2);
    EXPECT_EQ(owner.draws, 2);
}

TEST_F(SystemLinkTest, LinkingAgainReplacesTheEarlierSystem) {
    Owner owner;
    ASSERT_TRUE(owner.link.Link(*world, "Linked", owner));
    ASSERT_TRUE(owner.link.Link(*world, "Linked", owner));
    Frames(3);
    EXPECT_EQ(owner.draws, 3) << "one system draws the owner, not two";
}

TEST_F(SystemLinkTest, TheLinkLetsGoWhenTheWorldEnds) {
    Owner owner;
    ASSERT_TRUE(owner.link.Link(*world, "Linked", owner));
    world.reset();
    EXPECT_EQ(owner.link.world(), nullptr);
    owner.link.Unlink(); // a link to an ended world has nothing to take out
}

TEST_F(SystemLinkTest, AnOwnerGoneFirstIsNeverCalled) {
    {
        Owner owner;
        ASSERT_TRUE(owner.link.Link(*world, "Linked", owner));
        Frames(1);
    }
    Frames(2); // the system went with the owner's link; nothing reaches the dead owner
    SUCCEED();
}

TEST_F(SystemLinkTest, AWorldThatTakesNoSystemLinksNothing) {
    engine::World newer; // the fixture's world is no longer the current one
    Owner owner;
    EXPECT_FALSE(owner.link.Link(*world, "Linked", owner));
    EXPECT_EQ(owner.link.world(), nullptr);
}

} // namespace
