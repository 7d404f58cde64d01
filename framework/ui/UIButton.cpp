/*
 * Turns pointer calls into button events. A press sets isDowned and stores its position, OnFrame
 * adds up time while it is held, and the release checks both limits before it plays the sound,
 * starts the scale feedback and raises OnButtonUped, then OnButtonClicked. An exit clears
 * isDowned, so a later release does nothing.
 */
#include "framework/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/managers/SoundManager.h"

namespace Frameworks::UI::Utils {

namespace {
// Vector equality that forgives float noise, as the scale capture needs.
bool NearlyEqual(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 9.9999994e-11f; }
} // namespace

void UIButton::OnPointerDown(const engine::PointerEventData& eventData) {
    // Taken only while still zero: a press during the scale-back tween would otherwise store a
    // passing size, such as 0.85, as the resting scale.
    if (NearlyEqual(originScale, engine::Vector3::Zero())) originScale = transform().localScale();
    if (!_buttonEnabled) return;
    isDowned = true;
    clickedPosition = eventData.position;
    elapsedTime = 0;
    OnButtonDowned.Invoke();
}

void UIButton::OnPointerUp(const engine::PointerEventData& eventData) {
    if (!isDowned || !_buttonEnabled) return;
    isDowned = false;
    // A press held for 0.6 seconds or released 60 pixels away ends here, with isDowned cleared but
    // no event raised.
    if (engine::Vector2::Distance(eventData.position, clickedPosition) > CLICK_DISTANCE || elapsedTime > CLICK_DURATION)
        return;
    PlayClickSound();
    if (defaultBehaviour == UIButtonBehaviour::Scale) {
        engine::Transform& t = transform();
        // Jumps to 0.8 of the resting scale and eases back, so the feedback shows at the click,
        // not at the press.
        t.SetLocalScale(originScale * PRESS_SCALE);
        engine::World::Current().tweens().Scale(t, originScale, SCALE_BACK_DURATION).SetEase(engine::Ease::OutSine);
    }
    OnButtonUped.Invoke();
    OnButtonClicked.Invoke();
}

void UIButton::OnPointerExit(const engine::PointerEventData&) {
    if (!_buttonEnabled) return;
    isDowned = false;
    OnButtonUped.Invoke();
}

void UIButton::OnFrame() {
    if (isDowned) elapsedTime += engine::Time::deltaTime();
}

void UIButton::PlayClickSound() const {
    if (sound.empty()) return;
    Managers::Sounds::SoundManager* manager = Managers::Sounds::SoundManager::Instance.Get();
    if (!manager) {
        engine::Log::Error("[UIButton] No SoundManager in the scene to play '" + sound + "'.");
        return;
    }
    // A bad sound name is the sound manager's error to report; the click itself still happens.
    engine::Guarded([&] { manager->PlaySound(sound, 1, 1, true); });
}

} // namespace Frameworks::UI::Utils
