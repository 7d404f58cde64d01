#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::Managers {

// Base of objects the pool manager hands out in turn. What Play and Hide do
// is up to the concrete object; both do nothing here.
class PoolBase : public engine::Behaviour {
public:
    // Copies made for this template's pool.
    int instanceAmount = 10;

    // A copy of this object at the scene root; then Hide() on this object
    // (the one copied, not the copy).
    PoolBase& Clone();
    virtual void Play() {}
    virtual void Hide() {}
};

} // namespace Frameworks::Managers
