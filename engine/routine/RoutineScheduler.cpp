#include "engine/routine/RoutineScheduler.h"

namespace engine {

void RoutineScheduler::ResumeFrame(float) {}
void RoutineScheduler::ResumeEndOfFrame() {}
void RoutineScheduler::StopOwner(const Component&) {}
void RoutineScheduler::Clear() {}

} // namespace engine
