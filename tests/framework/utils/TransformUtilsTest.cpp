/*
 * Tests the helpers that change one component of a transform, list its children or turn it toward
 * a target. The fixture puts a child under a moved, turned and scaled parent, so a helper that
 * mixes up world and local space gives a wrong number. Tests that need plain angles or positions
 * create an object without a parent, where the two spaces agree. Results are compared with a small
 * tolerance, because rotations leave rounding errors.
 */
#include "framework/utils/TransformUtils.h"
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using Frameworks::Utils::TransformUtils;

namespace {

// The label names the table row or step in the failure text, since the line number alone would be
// the same for each call.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A child under a moved, turned and scaled parent, so world and local values differ.
class TransformUtilsTest : public testing::Test {
protected:
    engine::World world;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;

    void SetUp() override {
        world.CreateScene("TransformUtilsTest");
        parent = GameObject::Create("Parent");
        parent->transform().SetLocalPosition({10, 20, 30});
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        child = GameObject::Create("Child", parent);
        child->transform().SetLocalPosition({1, 2, 3});
    }

    Transform& t() { return child->transform(); }
};

// One row of the position table: a write to perform and the full vector expected after it, so a
// change to the other two components is caught as well.
struct WriteCase {
    std::string name;
    std::function<void(Transform&)> write;
    bool world; // which vector is expected to change
    Vector3 expected; // from the world position (10-ish) or local position (1, 2, 3)
};

TEST_F(TransformUtilsTest, PositionWritesChangeOneComponent) {
    // The child's world position is parent + turn(2 * (1, 2, 3)) = (16, 24, 28).
    Vector3 world0 = t().position();
    // Scaling (1, 2, 3) by 2 gives (2, 4, 6), the turn of 90 degrees about y makes it (6, 4, -2),
    // and adding (10, 20, 30) gives (16, 24, 28). The literal world values in the table rest on
    // this.
    ExpectNear(world0, {16, 24, 28}, "setup");
    Vector3 local0 = t().localPosition();
    // The lerp rows start from the current value: x goes from 16 halfway to 26 and gives 21, and y
    // goes from 24 a quarter of the way to 0 and gives 18.
    const WriteCase cases[] = {
        {"SetX", [](Transform& x) { TransformUtils::SetX(x, 5); }, true, {5, world0.y, world0.z}},
        {"SetY", [](Transform& x) { TransformUtils::SetY(x, 5); }, true, {world0.x, 5, world0.z}},
        {"SetZ", [](Transform& x) { TransformUtils::SetZ(x, 5); }, true, {world0.x, world0.y, 5}},
        {"SetLocalX", [](Transform& x) { TransformUtils::SetLocalX(x, 5); }, false, {5, 2, 3}},
        {"SetLocalY", [](Transform& x) { TransformUtils::SetLocalY(x, 5); }, false, {1, 5, 3}},
        {"SetLocalZ", [](Transform& x) { TransformUtils::SetLocalZ(x, 5); }, false, {1, 2, 5}},
        {"AddX", [](Transform& x) { TransformUtils::AddX(x, -1); }, true, {15, 24, 28}},
        {"AddY", [](Transform& x) { TransformUtils::AddY(x, -1); }, true, {16, 23, 28}},
        {"AddZ", [](Transform& x) { TransformUtils::AddZ(x, -1); }, true, {16, 24, 27}},
        {"AddLocalX", [](Transform& x) { TransformUtils::AddLocalX(x, 2); }, false, {3, 2, 3}},
        {"AddLocalY", [](Transform& x) { TransformUtils::AddLocalY(x, 2); }, false, {1, 4, 3}},
        {"AddLocalZ", [](Transform& x) { TransformUtils::AddLocalZ(x, 2); }, false, {1, 2, 5}},
        {"SetXLerp half", [](Transform& x) { TransformUtils::SetXLerp(x, 26, 0.5f); }, true, {21, 24, 28}},
        {"SetYLerp half", [](Transform& x) { TransformUtils::SetYLerp(x, 0, 0.25f); }, true, {16, 18, 28}},
        {"SetZLerp half", [](Transform& x) { TransformUtils::SetZLerp(x, 30, 0.5f); }, true, {16, 24, 29}},
        {"SetLocalXLerp", [](Transform& x) { TransformUtils::SetLocalXLerp(x, 3, 0.5f); }, false, {2, 2, 3}},
        {"SetLocalYLerp", [](Transform& x) { TransformUtils::SetLocalYLerp(x, 4, 0.5f); }, false, {1, 3, 3}},
        {"SetLocalZLerp", [](Transform& x) { TransformUtils::SetLocalZLerp(x, 5, 0.5f); }, false, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        // Each row must start from the same place. Without this the writes would add up, and AddX
        // would start from the 5 left by SetX instead of 16. The parent never moves, so restoring
        // the local position restores the world position too.
        t().SetLocalPosition(local0);
        c.write(t());
        ExpectNear(c.world ? t().position() : t().localPosition(), c.expected, c.name);
    }
}

TEST_F(TransformUtilsTest, LerpAmountIsClampedToZeroOne) {
    GameObject* g = GameObject::Create("Free");
    g->transform().SetPosition({1, 0, 0});
    // Without the clamp, 1 + (10 - 1) * 2 would overshoot to 19.
    TransformUtils::SetXLerp(g->transform(), 10, 2);
    EXPECT_FLOAT_EQ(g->transform().position().x, 10) << "a lerp of 2 goes all the way";
    // Without the clamp, 10 + (0 - 10) * -1 would move x away from the target, to 20.
    TransformUtils::SetXLerp(g->transform(), 0, -1);
    EXPECT_FLOAT_EQ(g->transform().position().x, 10) << "a lerp of -1 leaves x unchanged";
    TransformUtils::SetLocalYLerp(g->transform(), 7, 5);
    EXPECT_FLOAT_EQ(g->transform().localPosition().y, 7);
}

TEST_F(TransformUtilsTest, AngleWritesKeepTheOtherAngles) {
    GameObject* g = GameObject::Create("Free");
    g->transform().SetEulerAngles({10, 20, 30});
    // The three writes build on one another, so each expected vector contains the angles set
    // before it.
    TransformUtils::SetAngleY(g->transform(), 45);
    ExpectNear(g->transform().eulerAngles(), {10, 45, 30}, "SetAngleY");
    TransformUtils::SetAngleX(g->transform(), 5);
    ExpectNear(g->transform().eulerAngles(), {5, 45, 30}, "SetAngleX");
    TransformUtils::SetAngleZ(g->transform(), 0);
    ExpectNear(g->transform().eulerAngles(), {5, 45, 0}, "SetAngleZ");

    // Under the parent turned 90 degrees about y, world and local yaw differ by 90.
    TransformUtils::SetAngleY(t(), 120);
    EXPECT_NEAR(t().eulerAngles().y, 120, 1e-3f);
    // The world yaw of 120 less the parent's 90 leaves 30. In the other direction, a local yaw of
    // 10 below gives 100 in the world.
    EXPECT_NEAR(t().localEulerAngles().y, 30, 1e-3f);
    TransformUtils::SetLocalAngleY(t(), 10);
    EXPECT_NEAR(t().eulerAngles().y, 100, 1e-3f);
    TransformUtils::SetLocalAngleX(t(), 15);
    TransformUtils::SetLocalAngleZ(t(), 25);
    ExpectNear(t().localEulerAngles(), {15, 10, 25}, "local angles");
}

TEST_F(TransformUtilsTest, ScaleWritesAreLocal) {
    TransformUtils::SetScaleX(t(), 0.5f);
    TransformUtils::SetScaleY(t(), 3);
    TransformUtils::SetScaleZ(t(), 0);
    // The values are read back as written, without the parent's factor of 2, and zero is accepted
    // as a scale.
    ExpectNear(t().localScale(), {0.5f, 3, 0});
    ExpectNear(parent->transform().localScale(), {2, 2, 2}, "parent untouched");
}

TEST_F(TransformUtilsTest, GetChildrenListsDirectChildrenInOrderAsWeakRefs) {
    GameObject* second = GameObject::Create("Second", parent);
    // The grandchild must not appear in the parent's list, which is why the size below is 2 and
    // not 3.
    GameObject::Create("Grandchild", child);
    auto children = TransformUtils::GetChildren(parent->transform());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].Get(), &child->transform());
    EXPECT_EQ(children[1].Get(), &second->transform());
    EXPECT_TRUE(TransformUtils::GetChildren(second->transform()).empty());

    // The list was taken before this and keeps its two entries. The entry of the destroyed child
    // turns null by itself, so callers have to check before using one.
    world.DestroyImmediate(second);
    EXPECT_EQ(children[1].Get(), nullptr) << "a destroyed child reads as null";
    EXPECT_EQ(children[0].Get(), &child->transform());
}

TEST_F(TransformUtilsTest, LookAtYOnlyKeepsTheTiltAndTurnsAboutY) {
    GameObject* g = GameObject::Create("Free");
    g->transform().SetPosition({0, 0, 0});
    g->transform().SetEulerAngles({10, 0, 20});
    // Above and to the right: a full look would pitch up; only the yaw of 90 is taken.
    TransformUtils::LookAtYOnly(g->transform(), Vector3{5, 5, 0});
    ExpectNear(g->transform().eulerAngles(), {10, 90, 20});

    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({0, -3, -4});
    // The target is below and straight behind, so the yaw is 180. Its lower height must not change
    // the pitch of 10.
    TransformUtils::LookAtYOnly(g->transform(), target->transform());
    ExpectNear(g->transform().eulerAngles(), {10, 180, 20});
}

TEST_F(TransformUtilsTest, LookAtLerpBlendsTowardFacingTheTarget) {
    GameObject* g = GameObject::Create("Free");
    g->transform().SetPosition({1, 1, 1});
    Vector3 target{1, 1, 11}; // straight ahead
    g->transform().SetEulerAngles({0, 90, 0});

    TransformUtils::LookAtLerp(g->transform(), target, 0);
    // Rotations are compared by the angle between them, because a quaternion and its negative
    // stand for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(g->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0, 1e-2f);

    TransformUtils::LookAtLerp(g->transform(), target, 0.5f);
    EXPECT_NEAR(g->transform().eulerAngles().y, 45, 1e-2f) << "halfway between 90 and 0 (symmetric blend)";

    // This starts from the 45 degrees left by the half step. The amount is clamped to 1, so the
    // turn ends at the target instead of swinging past it.
    TransformUtils::LookAtLerp(g->transform(), target, 3);
    ExpectNear(g->transform().forward(), {0, 0, 1}, "an amount past 1 faces the target");
}

TEST_F(TransformUtilsTest, LookAtLerpTakesTheShorterArc) {
    GameObject* g = GameObject::Create("Free");
    g->transform().SetRotation(Quaternion{0, 0, 0, -1}); // identity, written with the negative sign
    // The target lies at a yaw of 45, so half of the short way is 22.5. A blend that ignored the
    // negative sign would take the 315 degrees the other way round and end near 202.5.
    TransformUtils::LookAtLerp(g->transform(), Vector3{1, 0, 1}, 0.5f);
    EXPECT_NEAR(g->transform().eulerAngles().y, 22.5f, 1e-2f);
}

TEST_F(TransformUtilsTest, LookAtLerpAtOwnPositionKeepsRotation) {
    TransformUtils::SetLocalAngleY(t(), 30);
    Quaternion before = t().rotation();
    // The direction to the target has zero length and gives no facing. Even with the full amount
    // of 1 the rotation has to stay as it was.
    TransformUtils::LookAtLerp(t(), t().position(), 1);
    EXPECT_NEAR(Quaternion::Angle(t().rotation(), before), 0, 1e-3f);
}

} // namespace
