#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Frameworks::UI::Utils {

// A canvas button: a press released within CLICK_DISTANCE pixels of where it
// began and within CLICK_DURATION seconds of game time is a click, with an
// optional sound and press-scale feedback. A pointer that leaves the button
// cancels the press. While disabled, presses, releases and exits are ignored.
class UIButton : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerExitHandler {
public:
    enum class UIButtonBehaviour { None = 0, Scale = 1 };

    // Pixels, straight-line distance from the press point.
    static constexpr float CLICK_DISTANCE = 50;
    // Seconds of scaled game time.
    static constexpr float CLICK_DURATION = 0.5f;
    static constexpr float PRESS_SCALE = 0.8f;
    static constexpr float SCALE_BACK_DURATION = 0.2f;

    UIButtonBehaviour defaultBehaviour = UIButtonBehaviour::None;
    // Played on click through the scene's sound manager; empty plays nothing.
    std::string sound;
    engine::Event<> OnButtonDowned;
    // On a click, and whenever the pointer leaves the enabled button.
    engine::Event<> OnButtonUped;
    engine::Event<> OnButtonClicked;
    // The resting scale, taken at the first press that finds a non-zero scale.
    engine::Vector3 originScale;
    bool isDowned = false;
    float elapsedTime = 0;
    // Screen pixels of the press.
    engine::Vector2 clickedPosition;

    bool buttonEnabled() const { return _buttonEnabled; }
    void SetButtonEnabled(bool value) { _buttonEnabled = value; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;
    void OnFrame() override;

private:
    void PlayClickSound() const;
    bool _buttonEnabled = true;
};

} // namespace Frameworks::UI::Utils
