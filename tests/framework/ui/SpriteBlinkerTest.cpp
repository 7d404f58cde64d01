/*
 * Follows a SpriteBlinker over single frames. It counts frames, not time: its flag flips on each
 * one, and the colour changes only on those where the flag turns true.
 */
#include "framework/ui/SpriteBlinker.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Utils::SpriteBlinker;

namespace {

class SpriteBlinkerTest : public WorldFixture {
protected:
    // The renderer must be added before the blinker, which already refers to it once it has been
    // added.
    SpriteBlinker* Make(Color start, SpriteRenderer** spriteOut) {
        GameObject* g = GameObject::Create("Sprite");
        auto* sprite = g->AddComponent<SpriteRenderer>();
        sprite->color = start;
        *spriteOut = sprite;
        return g->AddComponent<SpriteBlinker>();
    }
};

// The flag is true after frames 1, 3, 5 and 7, which are the frames that change the colour. Red is
// not remembered, so the sprite comes back white.
TEST_F(SpriteBlinkerTest, TwoFramesOffTwoFramesOnAndTheOwnColourIsLost) {
    SpriteRenderer* sprite = nullptr;
    SpriteBlinker* b = Make({1, 0, 0, 1}, &sprite);
    EXPECT_EQ(b->spriteRenderer, sprite);
    EXPECT_FALSE(b->flag);
    const Color expected[] = {Color::Clear(), Color::Clear(), Color::White(), Color::White(),
                              Color::Clear(), Color::Clear(), Color::White(), Color::White()};
    for (int f = 0; f < 8; ++f) {
        Frames(1);
        EXPECT_EQ(sprite->color, expected[f]) << "frame " << f + 1;
        EXPECT_EQ(b->flag, f % 2 == 0) << "frame " << f + 1;
    }
}

// The current alpha decides the first step: an opaque sprite turns clear, while 0.5 and below turn
// white.
TEST_F(SpriteBlinkerTest, AFaintSpriteStartsByTurningOpaqueWhite) {
    const float alphas[] = {0.5f, 0.2f, 0.0f};
    for (float a : alphas) {
        SpriteRenderer* sprite = nullptr;
        SpriteBlinker* b = Make({0, 0, 1, a}, &sprite);
        Frames(1);
        EXPECT_EQ(sprite->color, Color::White()) << "alpha " << a;
        world->DestroyImmediate(&b->gameObject());
    }
}

// Five frames include three on which a colour change would be due.
TEST_F(SpriteBlinkerTest, WithoutASpriteNothingHappens) {
    GameObject* g = GameObject::Create("Bare");
    auto* b = g->AddComponent<SpriteBlinker>();
    Frames(5);
    EXPECT_EQ(b->spriteRenderer, nullptr);
    EXPECT_TRUE(errors.empty());
}

} // namespace
