/*
 * Decides the bounciness and friction of a touching pair from both materials. Apply stores each
 * object's values and combine modes on the simulation object, and the hooks set by Install read
 * them back when a contact is combined. User indices 2 and 3 carry the modes, so other code must
 * leave them alone.
 */
#include "engine/physics/internal/MaterialCombiner.h"
#include <algorithm>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine::physics_internal {

namespace {

using Mode = PhysicMaterial::Combine;

int Priority(Mode m) {
    switch (m) {
    case Mode::Average: return 0;
    case Mode::Minimum: return 1;
    case Mode::Multiply: return 2;
    case Mode::Maximum: return 3;
    }
    return 0;
}

// An index outside 0 to 3, such as -1, reads as Average, so an object without a stored mode still
// combines.
Mode ModeOf(int stored) { return (stored >= 0 && stored <= 3) ? static_cast<Mode>(stored) : Mode::Average; }

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return MaterialCombiner::Combine(a->getRestitution(), b->getRestitution(), ModeOf(a->getUserIndex2()),
                                     ModeOf(b->getUserIndex2()));
}

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return MaterialCombiner::Combine(a->getFriction(), b->getFriction(), ModeOf(a->getUserIndex3()),
                                     ModeOf(b->getUserIndex3()));
}

} // namespace

float MaterialCombiner::Combine(float a, float b, Mode modeA, Mode modeB) {
    // Argument order does not matter, since different modes have different priorities. For
    // example, 0.5 with Minimum and 0.4 with Multiply give 0.2, because Multiply ranks higher.
    const Mode m = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (m) {
    case Mode::Average: return (a + b) * 0.5f;
    case Mode::Minimum: return std::min(a, b);
    case Mode::Multiply: return a * b;
    case Mode::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

void MaterialCombiner::Install() {
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    gCalculateCombinedFrictionCallback = &CombineFriction;
}

void MaterialCombiner::Apply(btCollisionObject& object, const PhysicMaterial& material) {
    // NaN fails v == v and becomes the lower bound, as clamp would let it through. A bounciness of
    // 1.5 is stored as 1.
    auto clean = [](float v, float lo, float hi) { return v == v ? std::clamp(v, lo, hi) : lo; };
    object.setRestitution(clean(material.bounciness, 0.0f, 1.0f));
    object.setFriction(clean(material.dynamicFriction, 0.0f, 10.0f));
    object.setUserIndex2(static_cast<int>(material.bounceCombine));
    object.setUserIndex3(static_cast<int>(material.frictionCombine));
}

} // namespace engine::physics_internal
