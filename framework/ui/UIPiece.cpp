/*
 * Projects world points onto the canvas and runs a piece's life there. Follow and FollowShow store
 * a target and an offset, which OnFrame turns into a new position each frame, while Show places
 * the piece once. Scale and opacity run as separate tweens side by side, and in FollowShow and
 * Show the end of the fade-out switches the object off. PopIn relies on originScale, so OnCreate
 * has to run before it.
 */
#include "framework/ui/UIPiece.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTweens.h"

namespace Frameworks::UI::Utils {

namespace {

constexpr float CANVAS_WIDTH = engine::CanvasScaler::REFERENCE_WIDTH;
constexpr float CANVAS_HEIGHT = engine::CanvasScaler::REFERENCE_HEIGHT;

} // namespace

bool UIPiece::Project(engine::Vector3 p, engine::Vector2& out) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 v = camera->WorldToViewportPoint(p);
    // A viewport x of 0.75 on the 1080 wide canvas gives 810 - 540 = 270, right of the centre; 0.5
    // gives 0.
    out = engine::Vector2(v.x * CANVAS_WIDTH - CANVAS_WIDTH / 2, v.y * CANVAS_HEIGHT - CANVAS_HEIGHT / 2);
    return true;
}

void UIPiece::OnCreate() {
    // Read before PopIn first sets the scale to 0; a later read could catch a value in
    // mid-animation.
    originScale = transform().localScale().x;
    gameObject().SetActive(false);
}

void UIPiece::OnFrame() {
    if (const engine::Transform* followed = target.Get()) PlaceAt(followed->position() + offset);
}

void UIPiece::PlaceAt(engine::Vector3 world) {
    engine::Vector2 position;
    if (Project(world, position)) rectTransform->SetAnchoredPosition(position);
}

void UIPiece::PopIn(float scale) {
    transform().SetLocalScale(engine::Vector3(0, 0, 0));
    engine::World::Current()
        .tweens()
        .Scale(transform(), originScale * scale, POP_DURATION)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(*rectTransform);
}

void UIPiece::Follow(engine::Transform& followed, engine::Vector3 followOffset, float /*scale*/) {
    offset = followOffset;
    gameObject().SetActive(true);
    canvasGroup->alpha = 1;
    target = followed;
}

void UIPiece::FollowShow(engine::Transform& followed, engine::Vector3 followOffset, float scale, float waitDuration) {
    // The given offset is kept for the following too, so the first frame's
    // placement and every later one agree and the piece does not jump.
    offset = followOffset;
    target = followed;
    PlaceAt(followed.position() + followOffset);
    gameObject().SetActive(true);
    canvasGroup->alpha = 1;
    PopIn(scale);
    engine::UiTweens::Fade(*canvasGroup, 0, FADE_OUT_DURATION)
        .SetDelay(waitDuration)
        .OnComplete([self = engine::Ref<UIPiece>(this)] {
            // The piece may be destroyed during the wait or the fade, so the handle is looked up
            // only now.
            if (UIPiece* piece = self.Get()) {
                piece->gameObject().SetActive(false);
                // Show leaves target alone, so without this a reused piece would be pulled back to
                // the old object by OnFrame.
                piece->target = nullptr;
            }
        });
}

void UIPiece::Show(engine::Vector3 position, engine::Vector3 showOffset, float scale, float verticalMove,
                   float waitDuration) {
    PlaceAt(position + showOffset);
    canvasGroup->alpha = 0;
    gameObject().SetActive(true);
    engine::UiTweens::Fade(*canvasGroup, 1, SHOW_FADE_IN_DURATION);
    PopIn(scale);
    engine::UiTweens::AnchorPosY(*rectTransform, verticalMove, MOVE_DURATION)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetDelay(waitDuration);
    // With a wait longer than the 0.05 s fade-in, the two fades on this group do not overlap.
    engine::UiTweens::Fade(*canvasGroup, 0, FADE_OUT_DURATION)
        .SetDelay(waitDuration)
        .OnComplete([self = engine::Ref<UIPiece>(this)] {
            if (UIPiece* piece = self.Get()) piece->gameObject().SetActive(false);
        });
}

void UIPiece::Hide() {
    target = nullptr;
    engine::World::Current().tweens().KillOf(*rectTransform);
    gameObject().SetActive(false);
}

} // namespace Frameworks::UI::Utils
