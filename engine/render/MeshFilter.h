#pragma once
#include <string>
#include <utility>
#include "engine/core/Component.h"

namespace engine {

// The mesh its object's MeshRenderer draws, by its name in the MeshRegistry
// (the engine's primitives such as "Box" and "Quad", or what content
// registers); an empty or unknown name draws nothing.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::string meshName) : mesh(std::move(meshName)) {}
    MeshFilter(const MeshFilter& other) = default;

    std::string mesh;
};

} // namespace engine
