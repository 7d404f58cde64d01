#pragma once
#include <cstdint>
#include <vector>
#include "engine/physics/internal/ContactDispatcher.h"
#include "engine/physics/internal/ContactEvent.h"
#include "engine/physics/internal/PairCandidate.h"
#include "engine/physics/internal/ProjectileStepper.h"
#include "engine/physics/internal/Sweeper.h"

namespace engine::physics_internal {

class PairTracker;

// The working sets of one physics step, kept between steps so a steady
// scene allocates nothing.
struct StepBuffers {
    std::vector<PairCandidate> pairs;
    std::vector<RawContact> contacts;
    std::vector<PairTracker::Key> keys;
    std::vector<std::uint8_t> isNew;
    std::vector<ContactEvent> events;
    ProjectileStepper projectiles;
    Sweeper sweeper;
    ContactDispatcher dispatcher;

    // Room for a busy scene's step from the start, so its first steps do
    // not grow the lists one allocation at a time.
    StepBuffers();
    void Clear();
    // Sorts and merges this step's pairs, and copies the new ones into `events`.
    void BuildEvents(PairTracker& tracker);
};

} // namespace engine::physics_internal
