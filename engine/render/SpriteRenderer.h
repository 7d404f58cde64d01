#pragma once
#include <string>
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

// A flat sprite in the scene, facing its object's -z, tinted by `color`
// (the alpha is its visibility). The sprite is named; an empty name draws a
// plain rectangle of the colour.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // World units at scale 1, centred on the object.
    Vector2 size{1, 1};
};

} // namespace engine
