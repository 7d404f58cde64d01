#pragma once
#include <vector>
#include "engine/math/Vector3.h"

// Chooses the bot's aim by simulating throws along the guide's line: for each
// candidate yaw, a straight path with up to one rebound off an obstacle, and,
// through a multiplier, its three relaunched paths. Scores a yaw by the
// targets its paths would break.
class AimPlanner {
public:
    struct Plan {
        float yaw = 0; // degrees, positive turns +z toward +x
        int targets = 0;
    };
    static constexpr float KNIFE_HALF_WIDTH = 0.12f;
    static constexpr float MULTIPLIER_FLIGHT = 4.0f;
    // Half the width a knife sweeps after a rebound.
    static constexpr float SWEEP_HALF_WIDTH = 0.45f;

    // `origin` is where the knife leaves from, `flightTime` the level's knife
    // duration. Reads the live targets, multipliers and obstacles of the world.
    static Plan Choose(engine::Vector3 origin, float flightTime);

private:
    struct Box {
        engine::Vector3 center;
        float halfX, halfZ; // half extents in the ground plane, axis-aligned after the object's yaw
        float yaw;
    };
    struct Path {
        engine::Vector3 points[3];
        int count = 0;
    };
    static Path Trace(engine::Vector3 origin, engine::Vector3 dir, float length);
    static bool Crosses(const Path& path, const Box& box, float margin, engine::Vector3* where);
    static int Score(float yaw, engine::Vector3 origin, float length, const std::vector<Box>& targets,
                     const std::vector<Box>& multipliers);
};
