#pragma once

namespace engine {

// Resumes routines at their points of the frame (being completed by the routine work).
class RoutineScheduler {
public:
    void ResumeFrame(float gameDelta);
    void ResumeEndOfFrame();
    // Drops every routine started on this component.
    void StopOwner(const class Component& owner);
    void Clear();
};

} // namespace engine
