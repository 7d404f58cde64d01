#pragma once
#include <string>
#include <utility>
#include "engine/core/Component.h"

namespace engine {

// The mesh its object's MeshRenderer draws, by name. The names are the
// procedural kinds the drawing backend builds ("Knife", "Apple", "Baloon",
// "Carrot", "SodaCan", "Box", "Coin", "Goal", "Floor", "Quad", ...); an
// empty or unknown name draws nothing.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::string meshName) : mesh(std::move(meshName)) {}
    MeshFilter(const MeshFilter& other) = default;

    std::string mesh;
};

} // namespace engine
