#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// Base of everything the canvas draws: a colour and whether the element
// catches pointer hits. The element's area is the RectTransform on its object.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The RectTransform on the same object, or nullptr.
    RectTransform* rectTransform() const;
    // The colour with its alpha multiplied by the canvas groups above.
    Color EffectiveColor() const;
    // True when the screen point lies on the element's rectangle; false without one.
    virtual bool Raycast(Vector2 screenPoint) const;
};

} // namespace engine
