#include "app/AimPlanner.h"
#include <cmath>
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Multiplier.h"
#include "game/Target.h"

using engine::Vector3;

namespace {

Vector3 Heading(float yawDegrees) {
    const float r = yawDegrees * engine::Mathf::DEG2RAD;
    return {std::sin(r), 0, std::cos(r)};
}

} // namespace

AimPlanner::Path AimPlanner::Trace(Vector3 origin, Vector3 dir, float length) {
    Path path;
    path.points[0] = origin;
    path.count = 1;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(engine::World::Current());
    const std::uint32_t mask = engine::Layers::GetMask({"Obstacle"});
    Vector3 from = origin;
    float left = length;
    for (int bounce = 0; bounce < 2 && left > 0; ++bounce) {
        std::optional<engine::RaycastHit> hit;
        if (physics && bounce == 0) hit = physics->Raycast(from, dir, left, mask, false);
        if (physics && bounce == 1) {
            // After a rebound the knife keeps its facing while it moves along
            // the new line, so it sweeps wider: the line ends at the first
            // wall any of three parallel rays meets.
            const Vector3 side = Vector3::Cross(Vector3::Up(), dir).Normalized() * SWEEP_HALF_WIDTH;
            float reach = left;
            for (Vector3 offset : {Vector3::Zero(), side, -side})
                if (auto h = physics->Raycast(from + offset, dir, left, mask, false))
                    reach = std::min(reach, h->distance);
            path.points[path.count++] = from + dir * reach;
            break;
        }
        if (!hit) {
            path.points[path.count++] = from + dir * left;
            break;
        }
        path.points[path.count++] = hit->point;
        left -= hit->distance;
        Vector3 n{hit->normal.x, 0, hit->normal.z};
        n = n.Normalized();
        dir = Vector3::Reflect(dir, n).Normalized();
        from = hit->point + dir * 0.05f;
    }
    return path;
}

bool AimPlanner::Crosses(const Path& path, const Box& box, float margin, Vector3* where) {
    // Work in the box's frame: undo its yaw around its centre.
    const float r = -box.yaw * engine::Mathf::DEG2RAD;
    auto local = [&](Vector3 p) {
        const float dx = p.x - box.center.x, dz = p.z - box.center.z;
        return Vector3{dx * std::cos(r) + dz * std::sin(r), 0, -dx * std::sin(r) + dz * std::cos(r)};
    };
    for (int i = 0; i + 1 < path.count; ++i) {
        Vector3 a = local(path.points[i]), b = local(path.points[i + 1]);
        // Sample the segment finely: the boxes are small next to the paths.
        const float len = std::hypot(b.x - a.x, b.z - a.z);
        const int steps = std::max(2, static_cast<int>(len / 0.05f));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const float x = a.x + (b.x - a.x) * t, z = a.z + (b.z - a.z) * t;
            if (std::fabs(x) <= box.halfX + margin && std::fabs(z) <= box.halfZ + margin) {
                if (where) *where = path.points[i] + (path.points[i + 1] - path.points[i]) * t;
                return true;
            }
        }
    }
    return false;
}

int AimPlanner::Score(float yaw, Vector3 origin, float length, const std::vector<Box>& targets,
                      const std::vector<Box>& multipliers) {
    const Path path = Trace(origin, Heading(yaw), length);
    std::vector<bool> hit(targets.size(), false);
    for (std::size_t i = 0; i < targets.size(); ++i) hit[i] = Crosses(path, targets[i], KNIFE_HALF_WIDTH, nullptr);
    for (const Box& m : multipliers) {
        Vector3 at;
        if (!Crosses(path, m, 0, &at)) continue;
        for (float relaunch : {0.0f, -30.0f, 30.0f}) {
            const Path p = Trace(at, Heading(relaunch), 15.0f * MULTIPLIER_FLIGHT);
            for (std::size_t i = 0; i < targets.size(); ++i)
                hit[i] = hit[i] || Crosses(p, targets[i], KNIFE_HALF_WIDTH, nullptr);
        }
        break;
    }
    int n = 0;
    for (bool h : hit) n += h;
    return n;
}

AimPlanner::Plan AimPlanner::Choose(Vector3 origin, float flightTime) {
    engine::World& world = engine::World::Current();
    auto boxOf = [](engine::Component& c, engine::BoxCollider* collider) {
        Box b;
        const Vector3 s =
            collider ? Vector3::Scale(collider->size(), c.transform().lossyScale()) : Vector3{0.8f, 0.8f, 0.8f};
        b.center = collider ? c.transform().TransformPoint(collider->center()) : c.transform().position();
        b.halfX = std::fabs(s.x) * 0.5f;
        b.halfZ = std::fabs(s.z) * 0.5f;
        b.yaw = c.transform().eulerAngles().y;
        return b;
    };
    std::vector<Box> targets, multipliers;
    for (Target* t : world.FindObjectsOfType<Target>())
        if (!t->isCleared()) targets.push_back(boxOf(*t, t->collider.Get()));
    for (Multiplier* m : world.FindObjectsOfType<Multiplier>())
        multipliers.push_back(boxOf(*m, m->GetComponent<engine::BoxCollider>()));
    const float length = 15.0f * flightTime;
    Plan best;
    float bestMargin = -1;
    // Prefer the most targets; among equals, the yaw in the middle of a run of
    // equally good yaws, which is the safest line.
    constexpr float STEP = 0.25f;
    int runStart = -1;
    int runScore = -1;
    for (int i = -300; i <= 301; ++i) {
        const float yaw = static_cast<float>(i) * STEP;
        const int score = i <= 300 ? Score(yaw, origin, length, targets, multipliers) : -1;
        if (score == runScore) continue;
        if (runScore > 0 && runStart >= -300) {
            const float startYaw = static_cast<float>(runStart) * STEP, endYaw = static_cast<float>(i - 1) * STEP;
            const float width = endYaw - startYaw;
            if (runScore > best.targets || (runScore == best.targets && width > bestMargin)) {
                best = {(startYaw + endYaw) * 0.5f, runScore};
                bestMargin = width;
            }
        }
        runStart = i;
        runScore = score;
    }
    return best;
}
