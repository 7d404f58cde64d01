#pragma once
#include "engine/core/Handle.h"

namespace engine {

class Routine;
// Names one routine started on the scheduler; a handle to an ended routine
// goes stale instead of naming whatever reuses its slot.
using RoutineHandle = Handle<Routine>;

} // namespace engine
