/*
 * Shows the queue's current toast on a text and an optional background. OnCreate finds the text
 * and asks for everything to be hidden; OnFrame then polls the queue, and Show touches the
 * elements only when visibility changes.
 */
#include "framework/utils/ToastView.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "framework/texts/GameTextComponent.h"

namespace Frameworks::Androids {

void ToastView::OnCreate() {
    engine::Text* found = GetComponent<engine::Text>();
    if (!found) throw std::logic_error(GameTexts::GameTextComponent::MissingTextMessage());
    text = found;
    Show(false);
}

void ToastView::Show(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    if (engine::Text* element = text.Get()) element->SetEnabled(visible);
    if (engine::Image* image = background.Get()) image->SetEnabled(visible);
}

void ToastView::OnFrame() {
    engine::Text* element = text.Get();
    if (!element) return;
    const double now = engine::Time::realtimeSinceStartup();
    engine::ToastQueue& toasts = engine::PlatformServices::toasts();
    // Both queue calls use the same time, so they agree on which toasts have expired.
    toasts.DropExpired(now);
    const engine::ToastQueue::Toast* toast = toasts.Visible(now);
    if (!toast) {
        Show(false);
        return;
    }
    // The text changes only when another toast comes up, so a shown toast costs nothing per frame.
    if (toast->showAt != _shownAt || toast->message != _shownMessage) {
        _shownAt = toast->showAt;
        _shownMessage = toast->message;
        element->SetText(_shownMessage);
    }
    // Enabled after SetText, so the previous toast's words do not reappear.
    Show(true);
}

} // namespace Frameworks::Androids
