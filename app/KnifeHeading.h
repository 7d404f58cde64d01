#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

// Turns its object, the picture of a knife under the knife's body, along
// the knife's flight. The knife's body keeps the aim's rotation through a
// rebound (its rotation is locked), so without this the picture would fly
// on sideways after a wall. A held knife, and one coming to rest, keep the
// heading they had.
class KnifeHeading : public engine::Behaviour {
public:
    // The knife's body, whose velocity the picture follows.
    engine::Ref<engine::Rigidbody> rigidBody;

    void OnAfterFrame() override;

private:
    // Whether the flat velocity `flat` (of length `speed`) heads along the last heading.
    bool HeadsAlong(engine::Vector3 flat, float speed) const;

    // What the last heading was worked out from, and what it wrote: while
    // the flight keeps its direction and the two rotations stay the same (a
    // knife between rebounds) the heading would come out the same, so it is
    // left as it is and no look rotation is worked out each frame.
    bool _headed = false;
    // Unit, flat.
    engine::Vector3 _headedAlong;
    engine::Quaternion _parentRotation;
    engine::Quaternion _written;
};
