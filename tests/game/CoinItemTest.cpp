/*
 * Drives a real coin through the world and checks how it turns, how a knife collects it and what
 * leaves it alone. Knives and coins come from the game's own templates, frames run at 60 a second,
 * and the outcome is read from the coin's flags, the recorded sounds, the receive event and the
 * live effect instances.
 */
#include <cmath>
#include "engine/render/MeshRenderer.h"
#include "game/CoinItem.h"
#include "game/HitObjectFixture.h"

using namespace engine;

namespace {

class CoinPickup : public HitObjectFixture {
protected:
    CoinItem* MakeCoin(Vector3 position = {0, 1.5f, 6}) {
        return Place<CoinItem>(*GameTemplates::MakeCoin(), position);
    }
};

float Yaw(const Transform& t) { return t.localEulerAngles().y; }

} // namespace

TEST_F(CoinPickup, ACoinStartsAtAWholeDegreeAndTurnsOnceASecond) {
    CoinItem* coin = MakeCoin();
    const float start = Yaw(coin->transform());
    EXPECT_NEAR(start, std::round(start), 1e-2);
    Frames(15);
    // A quarter of a second makes 90 degrees. Adding 720 keeps the difference positive across the
    // wrap at 360, since fmod would otherwise return a negative remainder.
    EXPECT_NEAR(std::fmod(Yaw(coin->transform()) - start + 720, 360), 90, 0.05);
}

TEST_F(CoinPickup, TwoKnivesCollectACoinOnce) {
    InstallEffects();
    std::vector<CoinItem*> received;
    CoinItem::Events::OnReceive.Add([&](CoinItem* c) { received.push_back(c); });
    CoinItem* coin = MakeCoin();
    // Two knives in the same step, then a third one later.
    MakeKnife({-0.1f, 1.5f, 6})->Fly(4);
    MakeKnife({0.1f, 1.5f, 6})->Fly(4);
    Frames(1);
    // Starts three units short of the coin, so at throwing speed it arrives well within the 0.3 s.
    MakeKnife({0, 1.5f, 3})->Fly(4);
    Seconds(0.3);
    EXPECT_TRUE(coin->isCollected());
    EXPECT_FALSE(coin->collider->enabled());
    EXPECT_FALSE(coin->renderer->enabled()) << "a collected coin is hidden";
    EXPECT_EQ(sounds->Count("Coin"), 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], coin);
    const auto effects = Playing("CoinGetEffect");
    ASSERT_EQ(effects.size(), 1u) << "played once";
    EXPECT_NEAR(Vector3::Distance(effects[0]->transform().position(), coin->transform().position()), 0, 1e-4);
    const float yaw = Yaw(coin->transform());
    Frames(6);
    EXPECT_NEAR(std::fmod(Yaw(coin->transform()) - yaw + 720, 360), 36, 0.05) << "a collected coin keeps turning";
    EXPECT_TRUE(Ref<CoinItem>(coin)) << "the coin object stays";
}

TEST_F(CoinPickup, AnythingButAKnifeLeavesTheCoin) {
    CoinItem* coin = MakeCoin();
    // Covers 12 units in 0.4 s, so it passes the coin's place at z 6.
    MakeStranger({0, 1.5f, 0}, {0, 0, 30});
    Seconds(0.4);
    EXPECT_FALSE(coin->isCollected());
    EXPECT_TRUE(coin->collider->enabled());
    EXPECT_TRUE(coin->renderer->enabled());
    EXPECT_TRUE(sounds->plays.empty());
}
