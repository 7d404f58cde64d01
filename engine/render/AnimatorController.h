#pragma once
#include <deque>
#include <string>
#include <utility>
#include <string_view>
#include <vector>
#include "engine/core/Callback.h"

namespace engine {

class Animator;

// The data of an animation state machine, shared by every Animator that
// plays it: parameters by name, and layers of named states joined by
// transitions that fire on parameter conditions or at an exit time. Build it
// once, then give it to animators; it is not changed while they use it.
// The Add helpers return references that stay valid as more are added
// (the lists are deques).
class AnimatorController {
public:
    enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
    // If / IfNot test a bool or trigger; the others compare a float or int with `threshold`.
    enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    // Fires when every condition holds and, with an exit time, once the
    // state's normalised time has reached `exitTime`. Triggers it tests are
    // consumed when it fires. The target starts at `offset` (normalised).
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float offset = 0;
        // Any-state transitions only: whether it may restart the state it targets.
        bool canTransitionToSelf = false;

        Transition& When(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0) {
            conditions.push_back({std::move(parameter), mode, threshold});
            return *this;
        }
        Transition& AfterExitTime(float normalizedTime = 1) {
            hasExitTime = true;
            exitTime = normalizedTime;
            return *this;
        }
    };

    struct State {
        std::string name;
        // Seconds of one cycle at speed 1; 0 or less is a state without motion,
        // which counts as finished at once (normalised time 1).
        float duration = 1;
        bool loop = false;
        float speed = 1;
        std::deque<Transition> transitions;
        // Called at every step while the state plays, with its normalised time
        // within the cycle (0..1) and its layer's weight: what the state animates.
        Callback<Animator&, float, float> motion;

        Transition& AddTransition(std::string to) {
            transitions.emplace_back();
            transitions.back().to = std::move(to);
            return transitions.back();
        }
    };

    struct Layer {
        std::string name;
        float defaultWeight = 1;
        // The state entered at binding; empty: the first state.
        std::string defaultState;
        std::deque<State> states;
        // Checked before the current state's own transitions, from any state.
        std::deque<Transition> anyStateTransitions;

        State& AddState(std::string stateName, float seconds = 1, bool looping = false) {
            states.emplace_back();
            State& s = states.back();
            s.name = std::move(stateName);
            s.duration = seconds;
            s.loop = looping;
            return s;
        }
        Transition& AddAnyStateTransition(std::string to) {
            anyStateTransitions.emplace_back();
            anyStateTransitions.back().to = std::move(to);
            return anyStateTransitions.back();
        }
    };

    std::string name;
    std::deque<Parameter> parameters;
    std::deque<Layer> layers;

    Parameter& AddParameter(std::string parameterName, ParameterType type) {
        parameters.emplace_back();
        parameters.back().name = std::move(parameterName);
        parameters.back().type = type;
        return parameters.back();
    }
    Layer& AddLayer(std::string layerName, float weight = 1) {
        layers.emplace_back();
        layers.back().name = std::move(layerName);
        layers.back().defaultWeight = weight;
        return layers.back();
    }

    // Indices by name; -1 when missing.
    int FindParameter(std::string_view parameter) const;
    int FindLayer(std::string_view layer) const;
    int FindState(int layer, std::string_view state) const;
    // Index of the state a layer starts in; -1 for a layer without states.
    int DefaultStateOf(int layer) const;
};

} // namespace engine
