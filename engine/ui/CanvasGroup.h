#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Opacity and hit settings of a whole subtree. Alphas multiply down the tree
// (each read as 0..1; NaN as 0); a group with blocksRaycasts false keeps its
// subtree from catching pointer hits, whatever its alpha. A group with
// ignoreParentGroups does not take in the groups above it. A disabled group
// has no effect.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the enabled groups on the object and its ancestors.
    static float GroupAlpha(const GameObject& object);
    // False when an enabled group on the object or above does not block raycasts.
    static bool BlocksRaycasts(const GameObject& object);
    // False when an enabled group on the object or above is not interactable.
    static bool Interactable(const GameObject& object);
};

} // namespace engine
