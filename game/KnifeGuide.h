#pragma once
#include <array>
#include <memory>
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/GameBehaviour.h"

namespace engine {
class LineRenderer;
class Material;
}

// The aiming guide: every frame it rebuilds the line of the next throw from
// its own position along its facing, `RAY_LENGTH` units long, with at most
// one rebound off an obstacle (layer "Obstacle"). The line is drawn whatever
// the alpha; the controller hides it with alpha 0 and fades it back in.
class KnifeGuide : public GameBehaviour {
public:
    static constexpr float RAY_LENGTH = 20.0f;
    // How far each cast looks for an obstacle, whatever length is left.
    static constexpr float CAST_DISTANCE = 100.0f;
    static constexpr int MAX_POINTS = 3;
    static constexpr const char* ALPHA_PROPERTY = "_Alpha";

    KnifeGuide() = default;
    // A copy takes its own material from its own line renderer at creation.
    KnifeGuide(const KnifeGuide& other);

    // The polyline that shows the aim; set in the scene.
    engine::Ref<engine::LineRenderer> lineRenderer;
    // The line renderer's own material instance, taken at creation (or at
    // the first alpha write, when that comes first).
    std::shared_ptr<engine::Material> material;

    // The line's opacity: the "_Alpha" of `material`. Without a line
    // renderer the guide keeps the value itself.
    float alpha() const;
    void SetAlpha(float value);

    // The line as last built: 2 or 3 world points (0 before the first frame).
    int positionCount() const { return _positionCount; }
    // Raises std::out_of_range outside 0..positionCount-1.
    engine::Vector3 GetPosition(int index) const;

    // Rebuilds the line now (the per-frame step calls this).
    void UpdateLine();
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Material* TakeMaterial();

    float _alpha = 1;
    std::array<engine::Vector3, MAX_POINTS> _points{};
    int _positionCount = 0;
};
