#include "game/screens/CompleteUI.h"
#include <string>
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenSound.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::Core::DelayedCaller;
using Frameworks::UI::Components::UIComponentExtensions;

void CompleteUI::OnCreate() {
    // The hub is read at the click, so commands may subscribe later.
    continueButton->OnButtonClicked.Set([] {
        if (Events::OnContinueButtonClick.HasSubscribers()) Events::OnContinueButtonClick.Invoke();
    });
}

void CompleteUI::SetScore(int n) { scoreText->SetText(std::to_string(n)); }

void CompleteUI::Show() {
    ScreenTrace::Shown("CompleteUI");
    UIComponentExtensions::DOFade(*this, 1, FADE_DURATION);
    ScreenSound::Play("Panpare");
    engine::Transform& panel = holder->transform();
    panel.SetLocalScale({0, 0, 0});
    engine::World::Current().tweens().Scale(panel, 1.0f, POP_DURATION).SetEase(engine::Ease::OutBack);
    // Through a handle: the call may outlive this screen.
    DelayedCaller::DelayedCall(
        this, RIBBON_DELAY,
        [self = engine::Ref<CompleteUI>(this)] {
            if (CompleteUI* screen = self.Get()) screen->PlayRibbons();
        },
        true, false, false);
}

void CompleteUI::Hide() {
    ScreenTrace::Hidden("CompleteUI");
    UIComponentExtensions::DOFade(*this, 0, 0);
    // A Hide within the ribbons' delay must not let them start afterwards.
    DelayedCaller::KillOf(this);
    ribbonFallingEffect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void CompleteUI::PlayRibbons() { ribbonFallingEffect->Play(); }
