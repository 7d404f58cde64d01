/*
 * Turns names into indices by scanning the lists in order with exact comparison, so the first of
 * several equal names wins. Animator uses these indices for its own parallel lists.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layer) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layer) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view state) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

int AnimatorController::DefaultStateOf(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    if (l.states.empty()) return -1;
    if (l.defaultState.empty()) return 0;
    const int found = FindState(layer, l.defaultState);
    // An unknown default name falls back to the first state, so a layer with states has a valid
    // start: with Idle and Run, a default of Jump gives 0, Idle.
    return found >= 0 ? found : 0;
}

} // namespace engine
