/*
 * Adds up frame time and flips the group's alpha at most once per frame, however long the frame
 * was.
 */
#include "framework/ui/CanvasGroupBlinker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Frameworks::UI::Utils {

void CanvasGroupBlinker::OnFirstFrame() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void CanvasGroupBlinker::OnFrame() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime > time) {
        elapsedTime = 0;
        // A half-faded group, say at 0.5, goes to 1 first.
        group->alpha = group->alpha > 0.9f ? 0.0f : 1.0f;
    }
}

} // namespace Frameworks::UI::Utils
