#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// Receives the canvas's press on its object (or a child without its own press handler).
// Implemented by components; only enabled components of active objects are called.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

} // namespace engine
