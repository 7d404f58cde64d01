#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    bool receiveShadows = true;
    // Throws a soft round shadow on the shadow plane (RenderSettings::shadows), sized by its mesh's box.
    bool castShadows = false;
};

} // namespace engine
