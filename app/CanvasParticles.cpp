/*
 * Shows live particles by pairing the i-th particle with the i-th image of a fixed pool. OnCreate
 * makes the pool, and OnAfterFrame sets each used image's place, turn, scale and colour afresh
 * from its particle. Nothing about a particle is stored between frames, only how many images were
 * in use, so the looks must follow from the particle alone.
 */
#include "app/CanvasParticles.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace {

// A well-mixed 32-bit number for a particle, stable for its whole life.
std::uint32_t KeyOf(const engine::Particle& p) {
    // Mixes the raw bits of the lifetime, so that nearly equal lifetimes still give very different
    // keys.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &p.startLifetime, sizeof bits);
    bits ^= bits >> 16;
    bits *= 0x7FEB352Du;
    bits ^= bits >> 15;
    bits *= 0x846CA68Bu;
    return bits ^ (bits >> 16);
}

// 0..1 from eight bits of the key.
float Fraction(std::uint32_t key, int shift) { return static_cast<float>((key >> shift) & 0xFFu) / 255.0f; }

} // namespace

void CanvasParticles::OnCreate() {
    const engine::ParticleSystem* ps = system.Get();
    // The pool size is fixed here: without a system there are no pieces, and raising maxParticles
    // later adds none.
    const int count = ps ? std::max(ps->main.maxParticles, 0) : 0;
    _pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* g = engine::RectPlacement::At({0.5f, 0.5f}, {0, 0}, pieceSize)
                                    .CreateRect("Piece" + std::to_string(i), &gameObject());
        auto* image = g->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->color = engine::Color::Clear();
        _pieces.emplace_back(image);
    }
}

void CanvasParticles::OnAfterFrame() {
    const engine::ParticleSystem* ps = system.Get();
    const std::span<const engine::Particle> live = ps ? ps->particles() : std::span<const engine::Particle>{};
    const bool local = ps && ps->main.simulationSpace == engine::ParticleSystem::SimulationSpace::Local;
    const engine::Transform& holder = transform();
    const int shown = std::min(static_cast<int>(live.size()), static_cast<int>(_pieces.size()));
    for (int i = 0; i < shown; ++i) {
        engine::Image* image = _pieces[static_cast<std::size_t>(i)].Get();
        if (!image) continue;
        const engine::Particle& p = live[static_cast<std::size_t>(i)];
        const std::uint32_t key = KeyOf(p);
        const float age = p.startLifetime - p.remainingLifetime;
        // The key is shared out: bits 0 to 7 set the phase, bit 0 also the turning direction, bits
        // 8 to 15 the starting angle, and the bits from 16 up the colour.
        const float phase = Fraction(key, 0) * 6.2831853f;
        const float turn = (key & 1u) ? spin : -spin;
        engine::Vector3 at = local ? ps->transform().TransformPoint(p.position) : p.position;
        // Local particles go through world space first, so both simulation spaces end up in this
        // object's own space.
        at = holder.InverseTransformPoint(at);
        at.x += sway * std::sin(age * 2.5f + phase);
        engine::Transform& t = image->transform();
        image->rectTransform()->SetAnchoredPosition({at.x, at.y});
        t.SetLocalEulerAngles({0, 0, Fraction(key, 8) * 360.0f + turn * age});
        // The flip: a strip seen edge-on is thin, face-on full width.
        const float flip = 0.25f + 0.75f * std::abs(std::cos(age * 4.0f + phase));
        t.SetLocalScale({flip * p.size, p.size, 1});
        engine::Color c = palette.empty() ? p.color : palette[(key >> 16) % palette.size()];
        // With FADE_SECONDS at 0.5, a particle with 0.25 seconds left is drawn at half its alpha.
        c.a *= std::clamp(p.remainingLifetime / FADE_SECONDS, 0.0f, 1.0f);
        image->color = c;
    }
    // Clears only images used last frame and not now: after 12 and then 9 particles, pieces 9 to
    // 11. Without this they would stay frozen on the canvas.
    for (int i = shown; i < _shown; ++i)
        if (engine::Image* image = _pieces[static_cast<std::size_t>(i)].Get()) image->color = engine::Color::Clear();
    _shown = shown;
}
