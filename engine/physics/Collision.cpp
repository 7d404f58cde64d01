/*
 * Gives checked access to a stored collision, whose other object may have died since.
 */
#include "engine/physics/Collision.h"
#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"

namespace engine {

const ContactPoint& Collision::GetContact(int index) const {
    // The limit is contactCount, not the array size: with 2 contacts, index 2 throws although the
    // array has a slot there.
    if (index < 0 || index >= contactCount)
        throw std::out_of_range("Collision::GetContact: index " + std::to_string(index) + " outside 0.." +
                                std::to_string(contactCount - 1));
    return contacts[static_cast<std::size_t>(index)];
}

Transform* Collision::transform() const {
    GameObject* g = gameObject.Get();
    return g ? &g->transform() : nullptr;
}

} // namespace engine
