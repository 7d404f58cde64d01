#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class Transform;

// Plays an AnimatorController on its object: parameter values, the current
// state and time of each layer, layer weights. Each frame an enabled
// animator advances by the game delta times `speed`, takes at most one
// transition per layer (any-state transitions first) and calls the current
// state's motion. Unknown parameter, state or layer names are logged at
// error level and change nothing. Humanoid bones are the descendants of its
// object named after the bone (or the name set for it).
class Animator : public Behaviour {
public:
    enum class HumanBodyBones {
        Hips = 0,
        LeftUpperLeg,
        RightUpperLeg,
        LeftLowerLeg,
        RightLowerLeg,
        LeftFoot,
        RightFoot,
        Spine,
        Chest,
        Neck,
        Head,
        LeftShoulder,
        RightShoulder,
        LeftUpperArm,
        RightUpperArm,
        LeftLowerArm,
        RightLowerArm,
        LeftHand,
        RightHand,
        LastBone
    };
    static constexpr std::size_t BONE_COUNT = static_cast<std::size_t>(HumanBodyBones::LastBone);

    // The state a layer plays. `name` lives as long as the controller.
    struct StateInfo {
        std::string_view name;
        // Cycles played: 0..1 through the first, past 1 after it (looping or not).
        float normalizedTime = 0;
        // Seconds of one cycle.
        float length = 0;
        bool loop = false;
        float speed = 1;
        bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
    };

    Animator();
    Animator(const Animator& other) = default;

    // Playback rate of every layer; 0 holds the animation.
    float speed = 1;

    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }
    // Binds the controller: parameters at their defaults, every layer at its
    // default state from time 0 with its default weight. Null unbinds.
    void SetController(std::shared_ptr<const AnimatorController> value);
    void Rebind() { SetController(_controller); }

    // ---- Parameters ----
    bool HasParameter(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // ---- Layers and states ----
    int layerCount() const { return static_cast<int>(_layers.size()); }
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1 (NaN counts as 0).
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view stateName) const;
    // Enters the state at once, at a normalised time (Play) or in seconds
    // (PlayInFixedTime). Layer -1: the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = 0);
    // The current state of the layer; empty when the layer has none or does not exist.
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // ---- Humanoid bones ----
    // The first descendant (depth first, in child order) named after the bone; null when none.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetBoneName(HumanBodyBones bone, std::string boneName);
    std::string_view GetBoneName(HumanBodyBones bone) const;

    // Advances every layer by deltaTime × speed (also when disabled, if called).
    void Update(float deltaTime);
    void OnFrame() override;

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        // Seconds into the state, scaled by the state's speed.
        float time = 0;
        float weight = 1;
    };
    using Type = AnimatorController::ParameterType;

    // The parameter's value slot when it exists with that type; logs otherwise.
    ParameterValue* Slot(std::string_view name, Type type, bool quiet = false);
    const ParameterValue* Slot(std::string_view name, Type type, bool quiet = false) const;
    bool CheckLayer(int layer) const;
    void Enter(int layer, int state, float seconds);
    void PlayAt(std::string_view stateName, int layer, float value, bool normalized);
    const AnimatorController::Transition* Ready(const std::deque<AnimatorController::Transition>& list, int layer,
                                                bool anyState) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void Consume(const AnimatorController::Transition& transition);
    void ValidateController() const;
    float NormalizedTime(const AnimatorController::State& state, float time) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterValue> _values;
    std::vector<LayerState> _layers;
    std::array<std::string, BONE_COUNT> _boneNames;
};

} // namespace engine
