#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Collider;
class GameObject;
struct Collision;
}

namespace Frameworks::Components::Utils {

// Turns the contact notifications of its object into callbacks set in the
// scene or by code. An empty callback ignores its contacts. The physics
// calls it whether the component is enabled or not.
class ColliderEventDispatcher : public engine::Behaviour {
public:
    // A 2D contact. The engine simulates no 2D physics, so none is ever made
    // and collision2DCallback is kept only so scenes that set it still build.
    struct Collision2D {
        engine::Ref<engine::GameObject> gameObject;
        engine::Vector2 relativeVelocity;
    };

    // Called with each new solid contact, which describes the other side.
    engine::Callback<const engine::Collision&> collisionCallback;
    // Called with each collider that enters this object's trigger.
    engine::Callback<engine::Collider&> triggerEnteredCallback;
    // Never called: there is no 2D physics to report a 2D contact.
    engine::Callback<const Collision2D&> collision2DCallback;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Frameworks::Components::Utils
