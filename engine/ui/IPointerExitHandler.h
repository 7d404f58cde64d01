#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Receives the pointer leaving its object (and its children) while the pointer is held.
// Implemented by components; only enabled components of active objects are called.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

} // namespace engine
