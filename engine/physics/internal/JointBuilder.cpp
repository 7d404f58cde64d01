#include "engine/physics/internal/JointBuilder.h"
#include <cmath>
#include <btBulletDynamicsCommon.h>
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine::physics_internal {

namespace {

// Rotation whose x axis is `axis` and whose y axis is as close to `secondary` as possible.
btQuaternion FrameRotation(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.Normalized();
    if (x.SqrMagnitude() < 0.5f) x = Vector3::Right();
    Vector3 y = Vector3::ProjectOnPlane(secondary, x).Normalized();
    if (y.SqrMagnitude() < 0.5f) {
        y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward(), x).Normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    const btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    m.getRotation(q);
    return q.normalized();
}

} // namespace

std::unique_ptr<btTypedConstraint> JointBuilder::Build(Joint& joint, btRigidBody& a, btRigidBody* b) {
    if (!joint._hasRestPose) {
        const Transform& t = joint.transform();
        const Vector3 anchor = t.TransformPoint(joint.anchor());
        const btTransform frame(
            FrameRotation(t.TransformDirection(joint.axis()), t.TransformDirection(joint.secondaryAxis())),
            BulletMath::ToBt(anchor));
        const btTransform inA = a.getWorldTransform().inverse() * frame;
        const btTransform inB = b ? b->getWorldTransform().inverse() * frame : frame;
        joint._restPositionA = BulletMath::FromBt(inA.getOrigin());
        joint._restRotationA = BulletMath::RotationOf(inA);
        joint._restPositionB = BulletMath::FromBt(inB.getOrigin());
        joint._restRotationB = BulletMath::RotationOf(inB);
        joint._hasRestPose = true;
    }
    btTransform frameA = BulletMath::ToBt(joint._restPositionA, joint._restRotationA);
    btTransform frameB = BulletMath::ToBt(joint._restPositionB, joint._restRotationB);
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();

    if (auto* hinge = dynamic_cast<HingeJoint*>(&joint)) {
        // The hinge turns about the frame's z axis; ours is the x axis.
        const btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        auto c = std::make_unique<btHingeConstraint>(a, other, frameA * toZ, frameB * toZ, false);
        if (hinge->useLimits()) c->setLimit(hinge->minAngle() * Mathf::DEG2RAD, hinge->maxAngle() * Mathf::DEG2RAD);
        return c;
    }
    if (auto* character = dynamic_cast<CharacterJoint*>(&joint)) {
        // Twist limits are symmetric in the simulation: centre the frame on the allowed range.
        const float low = character->lowTwistLimit() * Mathf::DEG2RAD;
        const float high = character->highTwistLimit() * Mathf::DEG2RAD;
        const btTransform mid(btQuaternion(btVector3(1, 0, 0), -(low + high) * 0.5f));
        auto c = std::make_unique<btConeTwistConstraint>(a, other, frameA * mid, frameB);
        // swing span 1 limits turning about the frame's z axis, span 2 about its y (swing) axis.
        c->setLimit(character->swing2Limit() * Mathf::DEG2RAD, character->swing1Limit() * Mathf::DEG2RAD,
                    (high - low) * 0.5f);
        return c;
    }
    auto c = std::make_unique<btFixedConstraint>(a, other, frameA, frameB);
    // Stiff corrections, or a long lever sags visibly under gravity.
    for (int axis = 0; axis < 6; ++axis) {
        c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    return c;
}

} // namespace engine::physics_internal
