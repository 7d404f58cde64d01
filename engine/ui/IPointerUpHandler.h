#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Receives the release of a press that this object received, wherever the pointer is then.
// Implemented by components; only enabled components of active objects are called.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

} // namespace engine
