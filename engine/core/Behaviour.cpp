/*
 * Keeps a behaviour's enabled flag, tells the current world of changes, and leaves the step lists
 * on destruction.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/StepLists.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::~Behaviour() {
    if (_stepLists) _stepLists->Forget(*this);
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Stored before the world is told, so code it runs reads the new value.
    _enabled = value;
    if (World* w = World::CurrentOrNull()) w->OnBehaviourEnabledChanged(*this, value);
}

bool Behaviour::IsActiveAndEnabled() const { return _enabled && Component::IsActiveAndEnabled(); }

} // namespace engine
