/*
 * Plays the game's real object templates together in a simulated world, without the screens or
 * level files. A test places copies, throws a knife and steps the world by frames or seconds;
 * flight, hits and breaking happen only during those steps. Results are then read from the objects
 * themselves, from the events raised and from the sounds recorded.
 */
#include <algorithm>
#include <cmath>
#include "app/GameTemplates.h"
#include "game/HitObjectFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Apple.h"
#include "game/Baloon.h"
#include "game/Breakable.h"
#include "game/BreakablePiece.h"
#include "game/Carrot.h"
#include "game/CoinItem.h"
#include "game/DisposableObject.h"
#include "game/Goal.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/Multiplier.h"
#include "game/Obstacle.h"
#include "game/SodaCan.h"
#include "support/RecordingSounds.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// A scene played with the game's own templates.
class GameTemplatesWorld : public HitObjectFixture {
protected:
    // The knife starts at 1.5, the height at which the tests place their objects, and yaw 0 sends
    // it along +z into them.
    Knife* Throw(float yaw = 0, float duration = 4) {
        Knife* knife = MakeKnife({0, 1.5f, 0}, yaw);
        knife->Fly(duration);
        return knife;
    }
};

} // namespace

// A copy's references must lead to its own parts. If they still led to the template, a thrown copy
// would move or switch on the template's body and collider instead of its own.
TEST_F(GameTemplatesWorld, AKnifeCopyIsAMarkedPlayerWithItsOwnBodyAndBlade) {
    Knife* knife = MakeKnife();
    GameObject& g = knife->gameObject();
    EXPECT_EQ(g.tag, "Player");
    EXPECT_NE(g.GetComponent<DisposableObject>(), nullptr);
    ASSERT_TRUE(knife->rigidBody);
    ASSERT_TRUE(knife->collider);
    ASSERT_TRUE(knife->body);
    EXPECT_EQ(&knife->rigidBody->gameObject(), &g) << "references point into the copy";
    EXPECT_EQ(&knife->collider->gameObject(), &g) << "a multiplier finds the knife on the collider's object";
    EXPECT_TRUE(knife->body->IsChildOf(g.transform()));
    EXPECT_FALSE(knife->collider->isTrigger());
    EXPECT_FALSE(knife->collider->enabled()) << "held knives touch nothing";
    EXPECT_TRUE(knife->rigidBody->isKinematic());
    EXPECT_FALSE(knife->rigidBody->useGravity());
    ASSERT_TRUE(knife->trail);
    EXPECT_TRUE(knife->trail->gameObject().transform().IsChildOf(g.transform()));
    // Placed straight from the template, to show that the marker comes with it and not from the
    // MakeKnife helper.
    EXPECT_NE(Place(*KnifeTemplate(), {0, 1.5f, 0})->GetComponent<DisposableObject>(), nullptr) << "every copy";
}

// A trigger reports the knife and lets it fly on, while a solid box makes it rebound. The table
// says which each template must be.
TEST_F(GameTemplatesWorld, HitObjectsHaveTriggersAndObstaclesAreSolidOnTheirLayer) {
    const struct {
        const char* name;
        GameObject* templ;
        bool trigger;
    } cases[] = {
        {"Apple", GameTemplates::MakeApple(), true},
        {"Baloon", GameTemplates::MakeBaloon(), true},
        {"Carrot", GameTemplates::MakeCarrot(), true},
        {"SodaCan", GameTemplates::MakeSodaCan(), true},
        {"Multiplier", GameTemplates::MakeMultiplier(), true},
        {"CoinItem", GameTemplates::MakeCoin(), true},
        {"Goal", GameTemplates::MakeGoal(), true},
        {"Obstacle", GameTemplates::MakeObstacle(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copy = Place(*c.templ, {0, 1.5f, 10});
        EXPECT_EQ(copy->name, c.name);
        auto* box = copy->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isTrigger(), c.trigger);
        // Checked both ways: the solid one is on the obstacle layer and no trigger is.
        EXPECT_EQ(copy->layer == Layers::NameToLayer("Obstacle"), !c.trigger);
        // Not every template here is a target; those that are must refer to their own copy's box.
        if (auto* target = copy->GetComponent<Target>()) {
            EXPECT_EQ(target->collider.Get(), box);
        }
        EXPECT_EQ(copy->GetComponent<DisposableObject>(), nullptr) << "level objects go with their level";
    }
}

TEST_F(GameTemplatesWorld, AThrownKnifeBreaksATargetAndReboundsOffAnObstacle) {
    Apple* apple = Place(*GameTemplates::MakeApple(), {0, 1.5f, 6})->GetComponent<Apple>();
    GameObject* wall = Place(*GameTemplates::MakeObstacle({6, 2, 0.3f}), {0, 1.5f, 12}, 30);
    Knife* knife = Throw();
    bool rebounded = false;
    for (int frame = 0; frame < 60; ++frame) {
        // Read before the step, so that the velocity after it is compared with the speed the knife
        // entered the frame with, even in the frame of a rebound.
        const float speed = knife->speed;
        Frames(1);
        ASSERT_NEAR(knife->rigidBody->velocity().Magnitude(), speed, 1e-3) << "frame " << frame;
        // Measured in the wall's own axes, because the wall is turned and its near side is not at
        // one scene z. Negative means the side the knife came from.
        ASSERT_LT(wall->transform().InverseTransformPoint(knife->transform().position()).z, 0)
            << "never through the wall, frame " << frame;
        // Kept once seen. Off a wall turned 30 degrees, a direction of (0, 0, 1) becomes about
        // (-0.87, 0, -0.5), so z does turn negative.
        rebounded |= knife->rigidBody->velocity().z < 0;
    }
    EXPECT_TRUE(apple->isCleared());
    EXPECT_EQ(sounds->Count("SplashShort"), 1);
    EXPECT_TRUE(rebounded);
    EXPECT_EQ(sounds->Count("HitMetal"), 1);
    EXPECT_NEAR(knife->transform().position().y, 1.5f, 1e-3) << "the knife stays level";
}

// The picture shows where the knife goes: held, along the aim; thrown at a
// slanted wall, along its path before the wall and after it, though the
// knife's body keeps the aim's rotation throughout.
TEST_F(GameTemplatesWorld, TheKnifesPicturePointsAlongItsPathThroughARebound) {
    Place(*GameTemplates::MakeObstacle({6, 2, 0.3f}), {0, 1.5f, 6}, 30);
    Knife* knife = MakeKnife({0, 1.5f, 0}, 10);
    const Transform& picture = *knife->transform().Find("Heading");
    Frames(2);
    EXPECT_GT(Vector3::Dot(picture.forward(), knife->transform().forward()), 0.9999f) << "held";
    knife->Fly(4);
    bool rebounded = false;
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        const Vector3 v = knife->rigidBody->velocity();
        // The body's forward stays at the aim, so a negative product means the path has turned
        // back against it. With the aim at 10 degrees and the wall at 30, it is about -0.77.
        rebounded |= Vector3::Dot(v, knife->transform().forward()) < 0;
        // 0.9999 allows a little under one degree between the picture and the path.
        ASSERT_GT(Vector3::Dot(picture.forward(), v.Normalized()), 0.9999f) << "frame " << frame;
    }
    EXPECT_TRUE(rebounded);
}

TEST_F(GameTemplatesWorld, EveryKindOfTargetIsBrokenByAPassingKnife) {
    // All four stand in one line, so the knife has to pass through each to reach the next. Four
    // clears then mean one apiece, and the balloon has a sound of its own while the other three
    // share one.
    Target* targets[] = {
        Place(*GameTemplates::MakeApple(), {0, 1.5f, 4})->GetComponent<Target>(),
        Place(*GameTemplates::MakeBaloon(), {0, 1.5f, 7})->GetComponent<Target>(),
        Place(*GameTemplates::MakeCarrot(), {0, 1.5f, 10})->GetComponent<Target>(),
        Place(*GameTemplates::MakeSodaCan(), {0, 1.5f, 13})->GetComponent<Target>(),
    };
    int clears = 0;
    Target::Events::OnTargetClear.Add([&](Target*) { ++clears; });
    Throw();
    Seconds(1);
    for (Target* t : targets) EXPECT_TRUE(t->isCleared()) << t->gameObject().name;
    EXPECT_EQ(clears, 4);
    EXPECT_EQ(sounds->Count("ToolBaloon"), 1);
    EXPECT_EQ(sounds->Count("SplashShort"), 3);
}

TEST_F(GameTemplatesWorld, AReboundIntoAMultiplierStillSplitsInSceneAxes) {
    // A wall turned 45 degrees sends the knife along -x, through a gate facing it.
    Place(*GameTemplates::MakeObstacle({6, 2, 0.3f}), {0, 1.5f, 6}, 45);
    // The gate is thin along x and wide along z, to face a knife coming along -x.
    Place(*GameTemplates::MakeMultiplier({0.3f, 2, 3}), {-4, 1.5f, 5.7f});
    Throw();
    // Stops at the split, before the paths can change again. The cap of 60 frames makes a missed
    // gate fail instead of looping for ever.
    int frames = 0;
    while (world->FindObjectsOfType<Knife>().size() < 3 && frames++ < 60) Frames(1);
    ASSERT_EQ(world->FindObjectsOfType<Knife>().size(), 3u);
    EXPECT_EQ(sounds->Count("HitMetal"), 1) << "the knife came off the wall";
    // The knife arrives at a yaw of -90, but the three leave at -30, 0 and 30: the angles are set
    // in the scene, not added to the incoming direction, which would give -120, -90 and -60.
    const auto yaws = KnifeFlightYaws(*world);
    EXPECT_NEAR(yaws[0], -30, 0.1);
    EXPECT_NEAR(yaws[1], 0, 0.1);
    EXPECT_NEAR(yaws[2], 30, 0.1);
    EXPECT_EQ(sounds->Count("Pok"), 1);
    for (Knife* k : world->FindObjectsOfType<Knife>()) EXPECT_TRUE(k->multiplied);
}

TEST_F(GameTemplatesWorld, TheGuideStartsHiddenAndSeesTemplateObstacles) {
    KnifeGuide* guide = GameTemplates::MakeKnifeGuide();
    EXPECT_FLOAT_EQ(guide->alpha(), 0);
    Place(*GameTemplates::MakeObstacle(), {0, 1.5f, 9.25f});
    Frames(1);
    // Three points make a line with one bend: the start, the wall and the end after the rebound.
    // The bend is expected on the near face, at 9, and not at the wall's centre at 9.25.
    ASSERT_EQ(guide->lineRenderer->positionCount(), 3);
    EXPECT_NEAR(guide->lineRenderer->GetPosition(0).y, 2, 1e-3);
    EXPECT_NEAR(guide->lineRenderer->GetPosition(1).z, 9, 1e-3);
}

TEST_F(GameTemplatesWorld, AKnifeBreaksACrateIntoSixMarkedPiecesAndFliesOnThrough) {
    Breakable* breakable = Place<Breakable>(*GameTemplates::MakeBreakable(), {0, 1.5f, 10});
    ASSERT_EQ(breakable->pieces.size(), 6u);
    Knife* knife = Throw();
    Seconds(0.5);
    EXPECT_GT(knife->transform().position().z, 12) << "the knife is not stopped";
    EXPECT_NEAR(knife->transform().position().x, 0, 1e-3) << "nor turned";
    for (const auto& piece : breakable->pieces) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->gameObject().parent(), nullptr) << "every piece flies off";
        EXPECT_FALSE(piece->rigidBody->isKinematic());
    }
    EXPECT_EQ(world->FindObjectsOfType<DisposableObject>().size(), 7u) << "six pieces and the knife";
    // Kept as a value, so the piece's later position can be compared with it.
    const Vector3 flying = breakable->pieces[0]->transform().position();
    Throw();
    Frames(12);
    EXPECT_NE(breakable->pieces[0]->transform().position(), flying) << "pieces fall on";
    Seconds(2.1);
    EXPECT_EQ(world->FindObjectsOfType<BreakablePiece>().size(), 0u);
}

TEST_F(GameTemplatesWorld, OnlyAKnifeBreaksACrate) {
    Breakable* crate = Place<Breakable>(*GameTemplates::MakeBreakable(), {0, 1.5f, 3});
    // At 20 along z, half a second carries the body 10 forward, well past the crate at 3.
    MakeStranger({0, 1.5f, 0}, {0, 0, 20}); // an untagged body going through the crate's place
    Seconds(0.5);
    // Pieces are kinematic until the crate breaks, so this shows that none has been let go.
    for (const auto& piece : crate->pieces) EXPECT_TRUE(piece->rigidBody->isKinematic()) << "still whole";
}

TEST_F(GameTemplatesWorld, AMovingObstacleTemplateSlides) {
    // It slides 3 in 2 s and then returns, along the scene's x although the wall is turned by 40
    // degrees. Along its own axis it would only reach about 4 + 3 × 0.77 = 6.3, not 7.
    GameObject* wall = Place(*GameTemplates::MakeObstacle({5, 2, 0.5f}, true, 3, 2), {4, 1.5f, 9}, 40);
    Seconds(2);
    EXPECT_NEAR(wall->transform().position().x, 7, 0.1);
    Seconds(2);
    EXPECT_NEAR(wall->transform().position().x, 4, 0.1);
}
