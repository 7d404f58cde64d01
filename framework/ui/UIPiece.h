#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Frameworks::UI::Utils {

// A small canvas element placed over a world point through the main camera:
// it pops in, may keep following a world object, and fades away by itself.
// It starts hidden (inactive). rectTransform and canvasGroup are template
// content; placement, scale and movement tweens are owned by rectTransform,
// opacity tweens by canvasGroup.
class UIPiece : public engine::Behaviour {
public:
    static constexpr float POP_DURATION = 0.2f;
    static constexpr float SHOW_FADE_IN_DURATION = 0.05f;
    static constexpr float FADE_OUT_DURATION = 1.0f;
    static constexpr float MOVE_DURATION = 1.0f;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The followed world object; null when not following.
    engine::Ref<engine::Transform> target;
    // World units added to the followed object's position.
    engine::Vector3 offset;
    // The resting uniform scale: local scale x when the piece was created.
    float originScale = 1;

    // Canvas position of world point p for a 1080 x 2340 canvas anchored at
    // its centre: (vx * 1080 - 540, vy * 2340 - 1170) from the main camera's
    // viewport point. Points behind the camera go through the same formula.
    // Returns false (and writes nothing) when there is no main camera.
    static bool Project(engine::Vector3 p, engine::Vector2& out);

    // Shows the piece at full opacity and follows target + offset from the
    // next frame on; scale is not used.
    void Follow(engine::Transform& target, engine::Vector3 offset, float scale);
    // Follows target + offset (the same offset at once and on every later
    // frame, so the piece does not jump after its first frame), pops to
    // originScale * scale in 0.2 s and, after waitDuration, fades out over
    // 1 s, then hides and stops following.
    void FollowShow(engine::Transform& target, engine::Vector3 offset, float scale, float waitDuration);
    // Shows the piece at the fixed point position + offset: fades in over
    // 0.05 s, pops to originScale * scale in 0.2 s and, after waitDuration,
    // drifts verticalMove canvas units in local y (linear, 1 s) while fading
    // out over 1 s, then hides. Leaves target as it is.
    void Show(engine::Vector3 position, engine::Vector3 offset, float scale, float verticalMove, float waitDuration);
    // Stops following, kills the rect transform's tweens without completing
    // them and hides at once. Opacity tweens keep running.
    void Hide();

    void OnCreate() override;
    void OnFrame() override;

protected:
    // Places the piece at the projection of a world point, at once.
    void PlaceAt(engine::Vector3 world);
    // Scale 0 at once, then out-back to originScale * scale.
    void PopIn(float scale);
};

} // namespace Frameworks::UI::Utils
