/*
 * Turns the live level into a flat flight model and searches it for the next throw. ModelOf builds
 * the model; Choose then simulates a grid of yaws and waits, storing for each cell a 64-bit mask
 * of the targets it breaks, and reduces the grid to candidate masks. Those are scored by the
 * throws needed to clear the level, and the aim comes from the cells that contain a winning mask.
 * Nothing is kept between calls, so each throw is planned afresh.
 */
#include "app/AimPlanner.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include "app/WallWatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/Multiplier.h"
#include "game/Obstacle.h"
#include "game/Target.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Set cover is solved exactly up to this many targets, greedily past it.
constexpr int EXACT_COVER_LIMIT = 16;
// Half of the int maximum, so adding one throw to an unreachable count cannot overflow and the sum
// still compares as unreachable.
constexpr int UNREACHABLE = std::numeric_limits<int>::max() / 2;
// Clearance is counted up to this far (in units of one slack) and no further:
// past it, a sooner and straighter throw is worth more.
constexpr float ENOUGH_CLEARANCE = 3;

} // namespace

FlightModel::Rect AimPlanner::GroundRect(const engine::Component& c, const engine::BoxCollider* box) {
    FlightModel::Rect r;
    const Vector3 scale = c.transform().lossyScale();
    const Vector3 size = box ? Vector3::Scale(box->size(), scale) : Vector3{0.8f, 0.8f, 0.8f};
    const Vector3 center = box ? c.transform().TransformPoint(box->center()) : c.transform().position();
    r.center = {center.x, center.z};
    r.half = {std::fabs(size.x) * 0.5f, std::fabs(size.z) * 0.5f};
    r.yaw = c.transform().eulerAngles().y;
    return r;
}

FlightModel AimPlanner::ModelOf(Vector3 origin, float flightTime, const WallWatcher& walls) {
    engine::World& world = engine::World::Current();
    FlightModel model;
    model.origin = {origin.x, origin.z};
    model.flightTime = flightTime;
    for (Obstacle* o : world.FindObjectsOfType<Obstacle>()) {
        FlightModel::Wall w;
        w.rect = GroundRect(*o, o->GetComponent<engine::BoxCollider>());
        float startX = 0, phase = 0;
        if (o->moving && walls.Find(*o, startX, phase)) {
            // The rectangle was measured where the wall stands now, so it is moved back to the
            // start of the slide and the phase carries the progress. A centre at 2.0, with the
            // object at 1.7 and a start of 1.0, becomes 1.3. A moving wall the watcher cannot find
            // stays in the model as a still one at its present place.
            w.rect.center.x += startX - o->transform().position().x;
            w.moving = true;
            w.offset = o->movingOffset;
            w.duration = o->movingDuration;
            w.phase = phase;
        }
        model.walls.push_back(w);
    }
    for (Target* t : world.FindObjectsOfType<Target>())
        if (!t->isCleared() && model.targets.size() < FlightModel::MAX_TARGETS)
            model.targets.push_back(GroundRect(*t, t->collider.Get()));
    for (Multiplier* m : world.FindObjectsOfType<Multiplier>())
        model.gates.push_back(GroundRect(*m, m->GetComponent<engine::BoxCollider>()));
    model.Prepare();
    return model;
}

std::uint64_t AimPlanner::Grid::At(int row, int column) const {
    // A yaw outside the fan breaks nothing, so the two outermost columns on either side are never
    // sure, and the edge counts as a miss for clearance.
    if (column < 0 || column >= columns) return 0;
    // The remainder of a negative row is negative in C++, hence the second step: with 10 rows, row
    // -1 becomes 9.
    if (wraps)
        row = ((row % rows) + rows) % rows;
    else if (row < 0 || row >= rows)
        return 0;
    return hits[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
}

AimPlanner::Grid AimPlanner::Sweep(const FlightModel& model, int release) {
    Grid g;
    g.columns = static_cast<int>(std::lround(2 * YAW_LIMIT / YAW_STEP)) + 1;
    const float period = model.Period();
    if (period > 0) {
        const int frames = static_cast<int>(std::lround(std::min(period, MAX_WAIT) / FlightModel::DT));
        g.rows = std::max(1, frames / WAIT_STEP);
        // Only a whole cycle looked through comes round again.
        g.wraps = period <= MAX_WAIT;
        for (const FlightModel::Wall& w : model.walls)
            if (w.moving) {
                // The frame of the cycle at which the earliest release would take effect. The
                // offset brings it up to a multiple of WAIT_STEP: 13 gives 1, 14 gives 0. The
                // first moving wall in the list aligns the whole grid.
                const int at = static_cast<int>(std::lround(w.phase / FlightModel::DT)) + release + RELEASE_LAG;
                g.offset = ((-at) % WAIT_STEP + WAIT_STEP) % WAIT_STEP;
                break;
            }
    }
    g.hits.resize(static_cast<std::size_t>(g.rows) * static_cast<std::size_t>(g.columns));
    for (int column = 0; column < g.columns; ++column) {
        const FlightModel::Shapes shapes = model.ShapesFor(g.Yaw(column));
        for (int row = 0; row < g.rows; ++row)
            g.hits[static_cast<std::size_t>(row * g.columns + column)] =
                model.Simulate(shapes, release + g.Wait(row) + RELEASE_LAG);
    }
    return g;
}

std::vector<std::uint64_t> AimPlanner::Sure(const Grid& g) {
    // What a throw breaks even when it is a little off, in the largest sets only.
    std::vector<std::uint64_t> sets;
    for (int row = 0; row < g.rows; ++row)
        for (int column = 0; column < g.columns; ++column) {
            // Starts with all bits set and keeps those found in the whole window, 3 moments by 5
            // yaws. A grid of one row is checked across yaws only, since its absent neighbour rows
            // would otherwise clear every bit.
            std::uint64_t sure = ~std::uint64_t{0};
            const int rowSlack = g.rows > 1 ? WAIT_SLACK : 0;
            for (int dr = -rowSlack; dr <= rowSlack; ++dr)
                for (int dc = -YAW_SLACK; dc <= YAW_SLACK; ++dc) sure &= g.At(row + dr, column + dc);
            if (sure != 0) sets.push_back(sure);
        }
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    std::vector<std::uint64_t> largest;
    for (std::uint64_t s : sets) {
        // A set held within another is dropped: of 0011, 0111 and 1100 the last two remain.
        // Duplicates are already gone, so o != s excludes just the set itself.
        const bool inside =
            std::any_of(sets.begin(), sets.end(), [s](std::uint64_t o) { return o != s && (o & s) == s; });
        if (!inside) largest.push_back(s);
    }
    return largest;
}

std::vector<int> AimPlanner::CoverCosts(const std::vector<std::uint64_t>& sets, int targets) {
    // The fewest throws after each candidate, by exact cover over the targets left.
    std::vector<int> costs(sets.size(), UNREACHABLE);
    const std::uint64_t all = targets >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << targets) - 1;
    if (targets > EXACT_COVER_LIMIT) {
        // The table below doubles with each target, so larger levels get an estimate: 1 when the
        // set breaks everything left, otherwise 2. Choose then separates equal costs by target
        // count.
        for (std::size_t i = 0; i < sets.size(); ++i) costs[i] = 1 + (std::popcount(all & ~sets[i]) > 0);
        return costs;
    }
    std::vector<int> fewest(static_cast<std::size_t>(all) + 1, UNREACHABLE);
    fewest[0] = 0;
    // A set that shares a bit with mask makes mask & ~s smaller than mask, so that entry is
    // already final. With sets 011 and 110 over three targets, fewest[100] is 1, and taking 011
    // first costs 2.
    for (std::uint64_t mask = 1; mask <= all; ++mask)
        for (std::uint64_t s : sets)
            if (s & mask) fewest[mask] = std::min(fewest[mask], 1 + fewest[mask & ~s]);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int after = fewest[all & ~sets[i]];
        costs[i] = after >= UNREACHABLE ? UNREACHABLE : 1 + after;
    }
    return costs;
}

float AimPlanner::Clearance(const Grid& g, int row, int column, std::uint64_t set) {
    // Distance, in slacks, to the nearest aim that misses part of the set.
    constexpr int REACH = static_cast<int>(ENOUGH_CLEARANCE) + 1;
    float nearest = ENOUGH_CLEARANCE;
    const int rowReach = g.rows > 1 ? REACH * WAIT_SLACK : 0;
    for (int dr = -rowReach; dr <= rowReach; ++dr)
        for (int dc = -REACH * YAW_SLACK; dc <= REACH * YAW_SLACK; ++dc) {
            if ((g.At(row + dr, column + dc) & set) == set) continue;
            // The larger of the two offsets counts, each in its own slack: a miss 1 row and 3
            // columns away is max(1, 1.5) = 1.5.
            const float d =
                std::max(std::fabs(static_cast<float>(dr)) / WAIT_SLACK, std::fabs(static_cast<float>(dc)) / YAW_SLACK);
            nearest = std::min(nearest, d);
        }
    return nearest;
}

AimPlanner::Plan AimPlanner::Choose(const FlightModel& model, int release) {
    const Grid g = Sweep(model, release);
    std::vector<std::uint64_t> sets = Sure(g);
    if (sets.empty()) {
        // Nothing is sure: take what an exact aim would break.
        for (std::uint64_t h : g.hits)
            if (h != 0) sets.push_back(h);
        std::sort(sets.begin(), sets.end());
        sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    }
    Plan plan;
    if (sets.empty()) return plan;
    const std::vector<int> costs = CoverCosts(sets, static_cast<int>(model.targets.size()));
    // Starting at UNREACHABLE still lets a set be picked when none can finish the level: the costs
    // tie and the target count decides.
    int bestCost = UNREACHABLE, bestCount = 0;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int count = std::popcount(sets[i]);
        if (costs[i] < bestCost || (costs[i] == bestCost && count > bestCount)) {
            bestCost = costs[i];
            bestCount = count;
        }
    }
    // Below any real clearance, so the first matching cell is always taken and the default plan
    // values never enter a tie.
    float bestClearance = -1;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (costs[i] != bestCost || std::popcount(sets[i]) != bestCount) continue;
        for (int row = 0; row < g.rows; ++row)
            for (int column = 0; column < g.columns; ++column) {
                if ((g.At(row, column) & sets[i]) != sets[i]) continue;
                const float clearance = Clearance(g, row, column, sets[i]);
                const float yaw = g.Yaw(column);
                // Ties go to the sooner, then the straighter throw.
                const bool better = clearance > bestClearance ||
                    (clearance == bestClearance &&
                     (g.Wait(row) < plan.wait || (g.Wait(row) == plan.wait && std::fabs(yaw) < std::fabs(plan.yaw))));
                if (!better) continue;
                bestClearance = clearance;
                plan.yaw = yaw;
                plan.wait = g.Wait(row);
                plan.targets = bestCount;
                plan.throwsLeft = bestCost >= UNREACHABLE ? 0 : bestCost;
                plan.clearance = clearance;
            }
    }
    return plan;
}
