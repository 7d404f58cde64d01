#pragma once
#include <cstdint>
#include <vector>
#include "app/FlightModel.h"
#include "engine/math/Vector3.h"

class WallWatcher;
namespace engine {
class BoxCollider;
class Component;
}

// Chooses the bot's throws with the flight model: every yaw (half-degree
// steps) at every moment through one cycle of the sliding walls. A throw is
// judged by the targets it still breaks when the aim is a little off either
// way; the bot then takes a throw from the fewest that break every target
// left, the most targets first, aimed where a miss is farthest away.
class AimPlanner {
public:
    struct Plan {
        float yaw = 0; // degrees, positive turns +z toward +x
        int wait = 0; // frames to hold before the release
        int targets = 0; // targets the throw breaks
        int throwsLeft = 0; // throws, this one included, that break every target left; 0: none will
        // How far the aim may be off before the throw breaks less, in slacks
        // (capped at 3); below 1 the throw is not sure of its targets.
        float clearance = 0;
    };
    static constexpr float YAW_STEP = 0.5f;
    static constexpr float YAW_LIMIT = 70;
    static constexpr int WAIT_STEP = 2; // frames between candidate moments
    static constexpr float MAX_WAIT = 6; // seconds: the longest cycle looked through
    // How far off (in steps) a throw may be and still count for its targets.
    static constexpr int YAW_SLACK = 2;
    static constexpr int WAIT_SLACK = 1;
    // A knife that is released on frame f first moves on the physics step of frame f + 2.
    static constexpr int RELEASE_LAG = 2;

    // The live level as the model sees it: walls (sliding ones placed by the
    // watcher), targets not yet broken, gates; `origin` is where the knife
    // leaves from and `flightTime` the level's knife duration.
    static FlightModel ModelOf(engine::Vector3 origin, float flightTime, const WallWatcher& walls);
    // A box collider's footprint on the ground (the object's centre and a
    // 0.8 square without one).
    static FlightModel::Rect GroundRect(const engine::Component& c, const engine::BoxCollider* box);
    // The throw for a knife whose release can come `release` frames from now at the earliest.
    static Plan Choose(const FlightModel& model, int release);

private:
    struct Grid {
        int rows = 1, columns = 0;
        // Frames from the earliest release to the first row's: rows fall on
        // the same moments of the walls' cycle at every throw, so every
        // throw sees the same choices.
        int offset = 0;
        bool wraps = false;
        std::vector<std::uint64_t> hits;
        std::uint64_t At(int row, int column) const;
        float Yaw(int column) const { return -YAW_LIMIT + static_cast<float>(column) * YAW_STEP; }
        int Wait(int row) const { return offset + row * WAIT_STEP; }
    };
    static Grid Sweep(const FlightModel& model, int release);
    static std::vector<std::uint64_t> Sure(const Grid& grid);
    static std::vector<int> CoverCosts(const std::vector<std::uint64_t>& sets, int targets);
    static float Clearance(const Grid& grid, int row, int column, std::uint64_t set);
};
