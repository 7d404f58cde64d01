/*
 * Sends a knife and a foreign box through a goal and checks its reaction. A knife starts the
 * goal's effect and is announced with its own game object, with or without a listener, and flies
 * on, while the box causes neither.
 */
#include "game/Goal.h"
#include "game/HitObjectFixture.h"

using namespace engine;

namespace {

class GoalEntry : public HitObjectFixture {
protected:
    void SetUp() override {
        HitObjectFixture::SetUp();
        goal = Place<Goal>(*GameTemplates::MakeGoal({4, 3, 0.5f}), {0, 1.5f, 6});
    }
    Goal* goal = nullptr;
};

} // namespace

TEST_F(GoalEntry, AKnifeThroughTheGoalPlaysTheEffectAndIsAnnounced) {
    std::vector<GameObject*> entered;
    Goal::Events::OnGoalPlayerEntered.Add([&](GameObject* g) { entered.push_back(g); });
    Knife* knife = MakeKnife();
    knife->Fly(4);
    // Slowing from 30 units a second over 4 s, the knife covers about 11.4 units, well past the
    // goal at z 6.
    Seconds(0.4);
    EXPECT_TRUE(goal->goalEffect->isPlaying());
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], &knife->gameObject());
    EXPECT_GT(knife->transform().position().z, 7) << "the goal does not stop the knife";
}

TEST_F(GoalEntry, WithNobodyListeningOnlyTheEffectPlays) {
    MakeKnife()->Fly(4);
    Seconds(0.4);
    EXPECT_TRUE(goal->goalEffect->isPlaying());
    EXPECT_TRUE(errors.empty());
}

TEST_F(GoalEntry, AnythingButAKnifeIsIgnored) {
    int announced = 0;
    Goal::Events::OnGoalPlayerEntered.Add([&](GameObject*) { ++announced; });
    // Travels 12 units in 0.4 s, so it does cross the goal.
    MakeStranger({0, 1.5f, 0}, {0, 0, 30});
    Seconds(0.4);
    EXPECT_FALSE(goal->goalEffect->isPlaying());
    EXPECT_EQ(announced, 0);
}
