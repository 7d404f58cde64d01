#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/TutorialBase.h"

// The play screen's gesture hint: shown at once through its canvas group's
// alpha, hidden from its first frame and at every frame the pointer is held
// while the game is Playing. Forwards to one animation variant.
class Tutorial : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The animation; the hint still shows and hides without one.
    engine::Ref<TutorialBase> tutorial;

    void Show();
    void Hide();

    void OnFirstFrame() override;
    void OnFrame() override;
};
