#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    bool receiveShadows = true;
};

} // namespace engine
