#pragma once
#include <span>
#include <string_view>
#include "engine/backends/gl/MeshData.h"

namespace engine {

// The low-poly meshes the GL backend draws, built from code by name (the
// names a MeshFilter gives). Sizes are in the object's local units:
// - "Knife": blade along +z (tip at 0.8), handle along -z, lying flat; spins about y.
// - "Apple" (whole, radius about 0.45), "AppleTop" and "AppleBottom": the halves cut at the
//   apple's centre, for objects 0.15 above and below it.
// - "Carrot" (tip down, 1.4 long, leaves on top), "CarrotTop", "CarrotBottom": halves for
//   objects 0.35 above and below its centre.
// - "SodaCan" (the can without its lid, 1 high), "SodaCanTop": the lid, for an object 0.45 up.
// - "Baloon": balloon, knot and string, centred on the balloon, knot 0.62 below it.
// - Unit sizes, to be scaled to the object's box: "Obstacle" (metal block), "Multiplier"
//   (gate frame with a "x3" label, facing -z), "Goal" (arch with a chequered banner),
//   "Brick", "Box", "Quad" (facing -z), "Sphere", "Cylinder".
// - "Coin": a gold disc 0.8 across, facing -z.
// - "Floor": ground tiles 60 x 100 in the xz plane, top at y 0; "Backdrop": sky and hills
//   facing -z, 200 wide, from y -5 to 60.
class ProceduralMeshes {
public:
    // Every name Build knows, in a fixed order.
    static std::span<const std::string_view> Names();
    // Fills `out` (cleared first) with the named mesh; false for an unknown name.
    static bool Build(std::string_view name, MeshData& out);
};

} // namespace engine
