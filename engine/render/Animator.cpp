/*
 * Runs the state machines of an AnimatorController on one object. Binding fills _values and
 * _layers in the same order as the controller's parameters and layers, so an index found in the
 * controller also addresses the live value here. Setters store their value at once, but
 * transitions are judged in Update: for each layer it moves the time on, picks a transition with
 * Ready and Holds, clears its triggers with Consume, starts the target with Enter and then calls
 * the motion of the state. The Play methods reach Enter directly, without testing any condition.
 */
#include "engine/render/Animator.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/core/Guarded.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Indexed by HumanBodyBones, so the order must match the enum. A bone added there without a name
// here would leave a null pointer, which the constructor cannot turn into a string.
constexpr std::array<const char*, Animator::BONE_COUNT> BONE_NAMES = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",      "RightFoot",
    "Spine",         "Chest",        "Neck",          "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm",
    "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",     "RightHand"};

// Tests a child before its own subtree, and that subtree before the next sibling. The starting
// object itself is not tested.
Transform* FindDescendant(const GameObject& g, std::string_view childName) {
    for (const auto& child : g.children()) {
        if (child->name == childName) return &child->transform();
        if (Transform* t = FindDescendant(*child, childName)) return t;
    }
    return nullptr;
}

// NaN fails the first comparison and so becomes 0; infinity becomes 1.
float Clamp01OrZero(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

} // namespace

Animator::Animator() {
    for (std::size_t i = 0; i < BONE_COUNT; ++i) _boneNames[i] = BONE_NAMES[i];
}

// Takes the pointer by value, so Rebind can pass _controller itself. The old values and layer
// states are dropped even when the same controller is bound again, which is how Rebind resets
// everything.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    _controller = std::move(value);
    _values.clear();
    _layers.clear();
    if (!_controller) return;
    for (const auto& p : _controller->parameters) _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (std::size_t i = 0; i < _controller->layers.size(); ++i) {
        LayerState s;
        s.weight = Clamp01OrZero(_controller->layers[i].defaultWeight);
        // Stays -1 for a layer without states; Update skips such a layer until a state is entered.
        s.state = _controller->DefaultStateOf(static_cast<int>(i));
        _layers.push_back(s);
    }
    ValidateController();
}

// Only reports broken names; the controller stays bound. At run time Ready skips a transition
// whose target is missing, and Holds fails a condition whose parameter is missing, so neither can
// fire.
void Animator::ValidateController() const {
    auto check = [&](const AnimatorController::Transition& t, int layer, std::string_view from) {
        if (_controller->FindState(layer, t.to) < 0)
            Log::ErrorFormat("[Animator] Transition from '{0}' to '{1}': no such state in layer '{2}'.", from, t.to,
                             _controller->layers[static_cast<std::size_t>(layer)].name);
        for (const auto& c : t.conditions)
            if (_controller->FindParameter(c.parameter) < 0)
                Log::ErrorFormat("[Animator] Transition from '{0}' to '{1}': parameter '{2}' does not exist.", from,
                                 t.to, c.parameter);
    };
    for (std::size_t l = 0; l < _controller->layers.size(); ++l) {
        const auto& layer = _controller->layers[l];
        for (const auto& t : layer.anyStateTransitions) check(t, static_cast<int>(l), "Any State");
        for (const auto& s : layer.states)
            for (const auto& t : s.transitions) check(t, static_cast<int>(l), s.name);
    }
}

// ------------------------------------------------------------------ parameters

const Animator::ParameterValue* Animator::Slot(std::string_view name, Type type, bool quiet) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    // A parameter of another type is treated like a missing one, with the same message. This keeps
    // SetBool from setting a trigger, although both store their value in b.
    if (index < 0 || _controller->parameters[static_cast<std::size_t>(index)].type != type) {
        if (!quiet) Log::ErrorFormat("[Animator] Parameter '{0}' does not exist.", name);
        return nullptr;
    }
    return &_values[static_cast<std::size_t>(index)];
}

Animator::ParameterValue* Animator::Slot(std::string_view name, Type type, bool quiet) {
    // Casting const away is allowed here because this overload runs on a non-const animator, whose
    // _values are writable.
    return const_cast<ParameterValue*>(std::as_const(*this).Slot(name, type, quiet));
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* v = Slot(name, Type::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* v = Slot(name, Type::Float);
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* v = Slot(name, Type::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* v = Slot(name, Type::Int);
    return v ? v->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* v = Slot(name, Type::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* v = Slot(name, Type::Bool);
    return v && v->b;
}
void Animator::SetTrigger(std::string_view name) {
    // Setting a trigger again before it is consumed has no further effect: it is a flag, not a
    // count.
    if (ParameterValue* v = Slot(name, Type::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* v = Slot(name, Type::Trigger)) v->b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    const ParameterValue* v = Slot(name, Type::Trigger);
    return v && v->b;
}

// ------------------------------------------------------------------ layers and states

bool Animator::CheckLayer(int layer) const {
    // _layers is empty while no controller is bound, so passing this check also proves that
    // _controller is not null. The callers below rely on that.
    if (layer >= 0 && layer < layerCount()) return true;
    Log::ErrorFormat("[Animator] Invalid layer index {0}.", layer);
    return false;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return _controller ? _controller->FindLayer(layerName) : -1;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (!CheckLayer(layer)) return {};
    // The view points into the controller's own string, so it must not outlive the controller.
    return _controller->layers[static_cast<std::size_t>(layer)].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (!CheckLayer(layer)) return 0;
    return _layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (CheckLayer(layer)) _layers[static_cast<std::size_t>(layer)].weight = Clamp01OrZero(weight);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    // A question rather than a command, so a bad layer or name gives false without a log entry;
    // FindState checks the layer range itself.
    return _controller && _controller->FindState(layer, stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayAt(stateName, layer, normalizedTime, true);
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
    PlayAt(stateName, layer, fixedTime, false);
}

void Animator::PlayAt(std::string_view stateName, int layer, float value, bool normalized) {
    if (!_controller) {
        Log::ErrorFormat("[Animator] Cannot play '{0}': no controller is bound.", stateName);
        return;
    }
    int state = -1;
    if (layer < 0) {
        // The loop ends at the first layer that has the state and leaves its index in layer. If
        // none has it, state stays -1 and the error below is logged.
        for (int l = 0; l < layerCount() && state < 0; ++l)
            if ((state = _controller->FindState(l, stateName)) >= 0) layer = l;
    } else if (CheckLayer(layer)) {
        state = _controller->FindState(layer, stateName);
    } else {
        return;
    }
    if (state < 0) {
        Log::ErrorFormat("[Animator] State '{0}' could not be found.", stateName);
        return;
    }
    const auto& s = _controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // A normalised 0.5 in a state of 2 seconds starts at 1 second. Values above 1 are kept, so a
    // looping state can start in a later cycle; negative or non-finite times start at 0.
    const float seconds = normalized ? value * std::max(0.0f, s.duration) : value;
    Enter(layer, state, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
}

// Replaces state and time but keeps the layer's weight. The motion is not called here; the next
// Update does that.
void Animator::Enter(int layer, int state, float seconds) {
    LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    ls.state = state;
    ls.time = seconds;
}

float Animator::NormalizedTime(const AnimatorController::State& state, float time) const {
    // 3 seconds into a 2-second state gives 1.5; the cycle count is not wrapped, as exit times
    // need it. A state without duration reports 1, so it passes an exit time of 1 at once.
    return state.duration > 0 ? time / state.duration : 1.0f;
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Unlike the other layer getters this one does not log a bad index; the empty name in the
    // result tells the caller there is no state.
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    if (ls.state < 0) return {};
    const auto& s = _controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    return {s.name, NormalizedTime(s, ls.time), std::max(0.0f, s.duration), s.loop, s.speed};
}

// ------------------------------------------------------------------ bones

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const auto i = static_cast<std::size_t>(bone);
    // A negative enum value becomes a huge number in the cast, so the one upper bound rejects it
    // as well as LastBone. An empty name switches the bone off. The hierarchy is searched on every
    // call, so renamed or moved children are found.
    if (i >= BONE_COUNT || _boneNames[i].empty()) return nullptr;
    return FindDescendant(gameObject(), _boneNames[i]);
}

void Animator::SetBoneName(HumanBodyBones bone, std::string boneName) {
    const auto i = static_cast<std::size_t>(bone);
    if (i < BONE_COUNT) _boneNames[i] = std::move(boneName);
}

std::string_view Animator::GetBoneName(HumanBodyBones bone) const {
    const auto i = static_cast<std::size_t>(bone);
    return i < BONE_COUNT ? std::string_view(_boneNames[i]) : std::string_view();
}

// ------------------------------------------------------------------ stepping

bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const int index = _controller->FindParameter(condition.parameter);
    // A missing parameter fails the condition in every mode, IfNot included.
    if (index < 0) return false;
    const auto& p = _controller->parameters[static_cast<std::size_t>(index)];
    const ParameterValue& v = _values[static_cast<std::size_t>(index)];
    using Mode = AnimatorController::ConditionMode;
    switch (p.type) {
    case Type::Bool:
    // A mode that does not suit the parameter's type fails, so Greater on a bool, or Equals on a
    // float further down, blocks its transition for good.
    case Type::Trigger: return condition.mode == Mode::If ? v.b : condition.mode == Mode::IfNot ? !v.b : false;
    case Type::Float:
        return condition.mode == Mode::Greater ? v.f > condition.threshold
            : condition.mode == Mode::Less     ? v.f < condition.threshold
                                               : false;
    case Type::Int: {
        // The cast drops the fraction: a threshold of 2.9 becomes 2, so Greater already holds at 3
        // and Equals holds at 2.
        const auto t = static_cast<int>(condition.threshold);
        switch (condition.mode) {
        case Mode::Greater: return v.i > t;
        case Mode::Less: return v.i < t;
        case Mode::Equals: return v.i == t;
        case Mode::NotEqual: return v.i != t;
        default: return false;
        }
    }
    }
    return false;
}

const AnimatorController::Transition* Animator::Ready(const std::deque<AnimatorController::Transition>& list, int layer,
                                                      bool anyState) const {
    // The layer must have a current state, since ls.state is used as an index without a check;
    // Update makes sure of it.
    const LayerState& ls = _layers[static_cast<std::size_t>(layer)];
    const auto& l = _controller->layers[static_cast<std::size_t>(layer)];
    const auto& current = l.states[static_cast<std::size_t>(ls.state)];
    // List order is priority: the first transition that passes every test wins.
    for (const auto& t : list) {
        const int target = _controller->FindState(layer, t.to);
        if (target < 0) continue;
        // Without this, an any-state transition whose condition stays true would restart its own
        // target at every step.
        if (anyState && target == ls.state && !t.canTransitionToSelf) continue;
        // The time counts whole cycles, so with an exit time of 0.75 a looping state at 1.2 has
        // already passed it and leaves as soon as the conditions hold. An exit time of 1.5 waits
        // for the middle of the second cycle.
        if (t.hasExitTime && NormalizedTime(current, ls.time) < t.exitTime) continue;
        // A transition without conditions needs an exit time, or it would fire at once forever.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        bool all = true;
        for (const auto& c : t.conditions)
            if (!(all = Holds(c))) break;
        if (all) return &t;
    }
    return nullptr;
}

void Animator::Consume(const AnimatorController::Transition& transition) {
    for (const auto& c : transition.conditions) {
        const int index = _controller->FindParameter(c.parameter);
        // Bools keep their value; only triggers are used up. Layers are stepped in order and share
        // _values, so a trigger consumed by layer 0 is no longer set when layer 1 is tested in the
        // same Update.
        if (index >= 0 && _controller->parameters[static_cast<std::size_t>(index)].type == Type::Trigger)
            _values[static_cast<std::size_t>(index)].b = false;
    }
}

void Animator::Update(float deltaTime) {
    if (!_controller) return;
    // Motions may rebind, replay or destroy this animator: hold the data and
    // re-check what is left after each one.
    const std::shared_ptr<const AnimatorController> data = _controller;
    const Ref<Animator> self(this);
    // A negative or non-finite delta counts as 0, yet transitions are still tested and motions
    // still called. The sign of speed is kept.
    const float step = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) * speed : 0.0f;
    for (int layer = 0; layer < layerCount(); ++layer) {
        if (_layers[static_cast<std::size_t>(layer)].state < 0) continue;
        {
            // This reference ends with the block, before the motion runs, because a motion that
            // rebinds the animator rebuilds _layers.
            LayerState& ls = _layers[static_cast<std::size_t>(layer)];
            const auto& l = data->layers[static_cast<std::size_t>(layer)];
            ls.time += step * l.states[static_cast<std::size_t>(ls.state)].speed;
            const AnimatorController::Transition* t = Ready(l.anyStateTransitions, layer, true);
            // Tested only when no any-state transition fired, which limits a layer to one
            // transition per step.
            if (!t) t = Ready(l.states[static_cast<std::size_t>(ls.state)].transitions, layer, false);
            if (t) {
                Consume(*t);
                // Cannot be -1 here: Ready skips transitions whose target does not exist.
                const int target = data->FindState(layer, t->to);
                const auto& s = l.states[static_cast<std::size_t>(target)];
                // An offset of 0.25 into a state of 4 seconds starts it at 1 second. Time played
                // beyond the exit point is not carried over.
                Enter(layer, target, std::max(0.0f, t->offset) * std::max(0.0f, s.duration));
            }
        }
        // A copy, taken after any transition, so the motion gets the state just entered and
        // nothing refers into _layers while it runs.
        const LayerState ls = _layers[static_cast<std::size_t>(layer)];
        const auto& s = data->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
        if (!s.motion) continue;
        float t = NormalizedTime(s, ls.time);
        // At 2.25 a looping state passes 0.25 and a non-looping one stays at 1. Exactly 1 is left
        // alone, so a loop can show its last pose, while exactly 2 wraps to 0.
        t = s.loop && t > 1 ? t - std::floor(t) : std::min(t, 1.0f);
        Guarded([&] { s.motion(*this, t, ls.weight); });
        // IsAlive comes first so that _controller is read only on a living animator. After a
        // switch to another controller the layer index no longer fits data, so the remaining
        // layers wait for the next Update.
        if (!self.IsAlive() || _controller != data) return;
    }
}

void Animator::OnFrame() { Update(Time::deltaTime()); }

} // namespace engine
