#include "app/KnifeHeading.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// A knife's shape as the heading sees it: a body at the root, the picture's
// turning object under it.
class KnifeHeadingTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root = GameObject::Create("Knife");
        body = root->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetIsKinematic(false);
        heading = GameObject::Create("Heading", root);
        heading->AddComponent<KnifeHeading>()->rigidBody = body;
    }
    // Where the picture points, flat.
    Vector3 Facing() const {
        Vector3 f = heading->transform().forward();
        f.y = 0;
        return f.Normalized();
    }
    static void ExpectAlong(Vector3 actual, Vector3 expected) {
        const Vector3 e = expected.Normalized();
        EXPECT_NEAR(actual.x, e.x, 1e-4f);
        EXPECT_NEAR(actual.z, e.z, 1e-4f);
    }
    GameObject* root = nullptr;
    GameObject* heading = nullptr;
    Rigidbody* body = nullptr;
};

} // namespace

TEST_F(KnifeHeadingTest, ThePictureFollowsTheFlightThroughRebounds) {
    body->SetVelocity({3, 0, 4});
    Frames(2);
    ExpectAlong(Facing(), {3, 0, 4});
    body->SetVelocity({-3, 0, 4});
    Frames(1);
    ExpectAlong(Facing(), {-3, 0, 4});
}

// A flight that did not change still answers what else turned: the knife's
// own rotation, or the picture's set from outside.
TEST_F(KnifeHeadingTest, AnUnchangedFlightStillAnswersATurnOfTheKnifeOrOfThePicture) {
    body->SetVelocity({0, 0, 5});
    Frames(1);
    root->transform().SetRotation(Quaternion::Euler(0, 70, 0));
    Frames(1);
    ExpectAlong(Facing(), {0, 0, 1});
    heading->transform().SetLocalRotation(Quaternion::Euler(0, -40, 0));
    Frames(1);
    ExpectAlong(Facing(), {0, 0, 1});
}

TEST_F(KnifeHeadingTest, AKnifeAtRestOrHeldKeepsItsHeading) {
    body->SetVelocity({1, 0, 0});
    Frames(1);
    body->SetVelocity({0, 0, 0.01f});
    Frames(1);
    ExpectAlong(Facing(), {1, 0, 0});
    body->SetIsKinematic(true);
    body->SetVelocity({0, 0, 5});
    Frames(1);
    ExpectAlong(Facing(), {1, 0, 0});
}
