/*
 * Answers questions about a component's state from its own flags and those of the game object that
 * owns it.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void Component::ThrowDetached() { throw NullReferenceError("Component is not attached to a game object."); }

Transform& Component::transform() const { return gameObject().transform(); }

bool Component::IsAwaitingDestruction() const {
    return _destroyRequested || _destroyed || (_gameObject && _gameObject->IsAwaitingDestruction());
}

// Gives false for a detached component, where transform() throws.
bool Component::IsActiveAndEnabled() const { return _gameObject && !_destroyed && _gameObject->activeInHierarchy(); }

} // namespace engine
