/*
 * Copies a pooled object and calls Hide() on the source only afterwards, so a failed copy throws
 * before the source is hidden.
 */
#include "framework/managers/PoolBase.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Frameworks::Managers {

PoolBase& PoolBase::Clone() {
    PoolBase* copy = engine::Instantiate(*this);
    if (!copy) throw std::runtime_error("[PoolBase] The copy of '" + gameObject().name + "' has no PoolBase.");
    Hide();
    return *copy;
}

} // namespace Frameworks::Managers
