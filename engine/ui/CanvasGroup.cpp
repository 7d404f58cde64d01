/*
 * Answers opacity and hit questions for an object by walking from it towards the root.
 * ForEachGroup picks the groups that count, and the three queries differ only in what they gather
 * and when they stop.
 */
#include "engine/ui/CanvasGroup.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Unchecked, one NaN could spoil the whole product.
float Clamped(float a) { return std::isnan(a) ? 0.0f : Mathf::Clamp01(a); }

// Visits the enabled groups from the object upward until one ignores its
// parents; stops early when `visit` returns false.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* g = &object; g; g = g->parent()) {
        bool stop = false;
        for (const auto& c : g->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || group->IsDestroyRequested()) continue;
            if (!visit(*group)) return;
            // Only noted here, so other groups on the same object still count, whatever the
            // component order.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alphas of 0.5 and 2 give 0.5, since 2 is clamped to 1.
        a *= Clamped(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        // The first false ends the walk and is the answer.
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::Interactable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        interactable = g.interactable;
        return interactable;
    });
    return interactable;
}

} // namespace engine
