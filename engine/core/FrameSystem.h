#pragma once

namespace engine {

class Object;

// A subsystem stepped by the world at fixed points of the frame (physics,
// drawing, audio). Registered with World::AddSystem; not owned by the world.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Inside each fixed step, after the fixed-step hooks: step and dispatch.
    virtual void OnFixedStep(float /*dt*/) {}
    // Once this frame's pointer state is set, before the per-frame hooks.
    virtual void OnPointerFrame() {}
    virtual void OnDraw() {}
    virtual void OnEndOfFrame(double /*realDelta*/) {}
};

} // namespace engine
