#pragma once

namespace engine {

// GLSL sources of the backend's programs, written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00 (GlProgram adds the #version line).
// Attribute locations are fixed in the sources; the batchers bind to them.
struct GlShaders {
    // Lit, fogged meshes: per-vertex position, colour (0, 1; the alpha
    // marks the main surface) and face normal (6), per-instance model rows
    // (2, 3, 4), tint (5), which paints the main surface unless it is
    // white and gives the opacity, and checks (7: a second colour on every
    // other square of that size in world units across x and z; size 0 for none). Flat shading, lit and fogged per vertex,
    // so a pixel costs no more than its interpolated colour.
    static const char* const MESH_VERTEX;
    static const char* const MESH_FRAGMENT;
    // Unlit, fogged (per vertex), blended quads and ribbons in the world:
    // position (0), shape coordinates (1: inside the unit disc for round
    // particles, 0 for solid), colour (2), and where the disc's rim starts
    // to fade (3: its squared radius, 0 for a soft blob).
    static const char* const WORLD_VERTEX;
    static const char* const WORLD_FRAGMENT;
    // The sky gradient: position in normalised device coordinates (0); the
    // view ray at the viewport's centre and its steps to the right and top
    // edges, the horizon and top colours (uniforms).
    static const char* const SKY_VERTEX;
    static const char* const SKY_FRAGMENT;
    // The canvas in screen pixels: position (0), texture coordinates (1),
    // colour (2), mode and glyph page (3): mode 0 plain, 1 glyph, 2 disc.
    static const char* const CANVAS_VERTEX;
    static const char* const CANVAS_FRAGMENT;
};

} // namespace engine
