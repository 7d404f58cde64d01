#pragma once
#include <span>
#include <string_view>

// The game's low-poly meshes, registered by name in the engine's mesh
// registry (the names the templates' MeshFilters give). Every mesh but the
// stage pieces fills the unit cube -0.5..0.5 on each axis, so its object's
// scale is its size in world units. Each has a main surface that a
// material's colour paints (a white material shows the mesh's own colours)
// and details that keep theirs (stems, leaves, cut faces, labels, handles).
// - "Knife": tip towards +z, flat in y, handle towards -z.
// - "Apple", "Carrot" (tip down, leaves up), "SodaCan" (without its lid,
//   open top), "SodaCanTop" (the lid), "Baloon" (knot and string below).
// - "AppleTop", "AppleBottom", "CarrotTop", "CarrotBottom": the halves cut
//   across the middle, cut face at the bottom of a top half and the top of
//   a bottom half; an object scaled to (w, h / 2, d) half a height above or
//   below the centre shows one half of a target of size (w, h, d).
// - "Obstacle" (metal block), "Multiplier" (gate frame), "MultiplierLabel"
//   (its "x3" sign, white strokes on a dark plate, read from -z), "Goal" (arch with a chequered banner, open along z),
//   "Coin" (a disc facing -z), "Brick".
// - Stage pieces, in world units: "Floor" (tiles 60 x 100 in the xz plane,
//   top at y 0) and "Backdrop" (sky and hills facing -z, 200 wide, from y -5
//   to 60); both keep their own colours.
// A new mesh is one builder function in GameMeshes.cpp and one line in its table.
class GameMeshes {
public:
    GameMeshes() = delete;

    // Every name Register adds, in a fixed order.
    static std::span<const std::string_view> Names();
    // Registers every game mesh; registering again changes nothing.
    static void Register();
};
