#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class ParticleSystem;
}

// Draws a particle system that lives on the canvas (its positions in canvas
// units) as canvas images, so the canvas shows it in its place in the draw
// order: above everything made before this object. The pieces are children
// of this object's rect, made once at creation (as many as the system's
// maxParticles) and only moved, turned and tinted after, so a frame
// allocates nothing. Each piece flutters down: it sways, spins and flips,
// and fades over its last FADE_SECONDS. A piece's colour, spin and sway come
// from its particle's start lifetime (a random value fixed for its life),
// so a piece keeps its looks while the particle pool reorders.
class CanvasParticles : public engine::Behaviour {
public:
    static constexpr float FADE_SECONDS = 0.5f;

    // The particles to show; set in the scene, before creation.
    engine::Ref<engine::ParticleSystem> system;
    // The pieces' colours; each piece takes one. Empty: the particle's own colour.
    std::vector<engine::Color> palette;
    // A piece's size in canvas units, times the particle's size.
    engine::Vector2 pieceSize{18, 40};
    // Degrees per second a piece turns (either way), and canvas units it sways.
    float spin = 220;
    float sway = 30;

    // The piece images, in pool order; hidden ones have alpha 0.
    const std::vector<engine::Ref<engine::Image>>& pieces() const { return _pieces; }

    void OnCreate() override;
    void OnAfterFrame() override;

private:
    std::vector<engine::Ref<engine::Image>> _pieces;
    int _shown = 0;
};
