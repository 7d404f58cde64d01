/*
 * Works out which targets a throw would hit, one bit per target, without moving any object. The
 * knife is a point traced against outlines that ShapesFor builds for its facing. Prepare has to
 * run after walls, targets and gates are set, since Fly needs its gate outlines and the wall
 * lookups read its tables. Simulate then starts one flight, and Fly follows it from wall to wall
 * with FirstWall, adding three more flights to the same list at a gate.
 */
#include "app/FlightModel.h"
#include <cmath>
#include <numeric>
#include "engine/math/Mathf.h"

using engine::Vector2;

namespace {

// Yaw 0 points along +y and 90 along +x.
Vector2 Heading(float yawDegrees) {
    const float r = yawDegrees * engine::Mathf::DEG2RAD;
    return {std::sin(r), std::cos(r)};
}

int Steps(float seconds) { return static_cast<int>(std::lround(seconds / FlightModel::DT)); }

// A flight turns into at most three, and each of those flies on.
constexpr int MAX_FLIGHTS = 16;
// Rebounds followed in one flight.
constexpr int MAX_BOUNCES = 8;

// The part t0..t1 of the segment a..b inside the box lo..hi; false when none.
bool Clip(Vector2 a, Vector2 b, Vector2 lo, Vector2 hi, float& t0, float& t1) {
    t0 = 0;
    t1 = 1;
    const float from[2] = {a.x, a.y}, along[2] = {b.x - a.x, b.y - a.y}, low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
    for (int k = 0; k < 2; ++k) {
        // A run this short cannot be divided by; on this axis the segment lies between the two
        // sides for its whole length or misses the box.
        if (std::fabs(along[k]) < 1e-9f) {
            if (from[k] < low[k] || from[k] > high[k]) return false;
            continue;
        }
        // From x 0 to 10 with sides at 2 and 4, u is 0.2 and v is 0.4. The swap covers travel the
        // other way.
        float u = (low[k] - from[k]) / along[k], v = (high[k] - from[k]) / along[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

void FlightModel::Prepare(int horizon) {
    // Fly relies on this order: entry 0 is for the knife that passes on, 1 and 2 for its copies.
    _gateShapes[0] = ShapesFor(0);
    _gateShapes[1] = ShapesFor(-SPREAD);
    _gateShapes[2] = ShapesFor(SPREAD);
    _horizon = std::max(0, horizon);
    // One row per step, one column per wall: with 3 walls, step 2 of wall 1 is at 2 * 3 + 1 = 7.
    // Adding or removing walls calls for a new Prepare.
    _shifts.assign(static_cast<std::size_t>(_horizon) * walls.size(), 0);
    _velocities.assign(_shifts.size(), 0);
    for (int step = 0; step < _horizon; ++step)
        for (std::size_t i = 0; i < walls.size(); ++i) {
            const std::size_t at = static_cast<std::size_t>(step) * walls.size() + i;
            const Slide slide = SlideOf(walls[i], step);
            _shifts[at] = slide.shift;
            _velocities[at] = slide.velocity;
        }
}

// Steps outside the table are worked out by the same formula, so the horizon changes the cost, not
// the answer.
Vector2 FlightModel::Shift(std::size_t i, int step) const {
    if (!walls[i].moving) return {};
    if (step >= 0 && step < _horizon) return {_shifts[static_cast<std::size_t>(step) * walls.size() + i], 0};
    return {SlideOf(walls[i], step).shift, 0};
}

Vector2 FlightModel::Velocity(std::size_t i, int step) const {
    if (!walls[i].moving) return {};
    if (step >= 0 && step < _horizon) return {_velocities[static_cast<std::size_t>(step) * walls.size() + i], 0};
    return {SlideOf(walls[i], step).velocity, 0};
}

FlightModel::Shapes FlightModel::ShapesFor(float facing) const {
    Shapes s;
    s.facing = facing;
    const Rect knife{{0, 0}, KNIFE_HALF, facing};
    for (const Wall& w : walls) s.walls.push_back(GroundPolygon::Touching(w.rect, knife));
    for (const Rect& t : targets) s.targets.push_back(GroundPolygon::Touching(t, knife));
    for (const Rect& g : gates) s.gates.push_back(GroundPolygon::Touching(g, knife));
    return s;
}

FlightModel::Slide FlightModel::SlideOf(const Wall& wall, int step) {
    if (!wall.moving || wall.duration <= 0) return {};
    // In-out sine over each leg: out while the cycle is in its first half, back after.
    const float cycle = 2 * wall.duration;
    // With duration 2 and offset 4, p = 1 gives u = 0.5, shift 2 and velocity 3.14; p = 3 gives
    // the same shift on the way back, with velocity -3.14.
    const float p = engine::Mathf::Repeat(wall.phase + static_cast<float>(step) * DT, cycle);
    const bool out = p < wall.duration;
    const float u = (out ? p : cycle - p) / wall.duration;
    const float rate = wall.offset * engine::Mathf::PI / (2 * wall.duration) * std::sin(engine::Mathf::PI * u);
    return {wall.offset * (1 - std::cos(engine::Mathf::PI * u)) * 0.5f, out ? rate : -rate};
}

float FlightModel::WallShift(const Wall& wall, int step) { return SlideOf(wall, step).shift; }

float FlightModel::Period() const {
    long long frames = 0;
    for (const Wall& w : walls) {
        if (!w.moving) continue;
        // Cycles of 120 and 180 steps line up again after 360. The minimum of 1 keeps 0 out of
        // lcm, and with no moving wall the period is 0.
        const long long cycle = std::max(1, Steps(2 * w.duration));
        frames = frames == 0 ? cycle : std::lcm(frames, cycle);
    }
    return static_cast<float>(frames) * DT;
}

int FlightModel::Flight::Steps() const {
    // Speed falls by startSpeed * DT / slowTime each step until it is spent.
    const int untilRest = static_cast<int>(std::ceil(slowTime / DT - 1e-4f));
    // firstStep and lastStep both count, hence the + 1.
    return std::max(0, std::min(untilRest, lastStep - firstStep + 1));
}

float FlightModel::Flight::Speed(int j) const {
    return std::max(0.0f, startSpeed * (1 - static_cast<float>(j) * DT / slowTime));
}

float FlightModel::Flight::Flown(int j) const {
    const float n = static_cast<float>(j);
    // The sum of Speed(0) to Speed(j - 1) times DT. If slowTime is 10 steps, Flown(2) is 1.9 *
    // startSpeed * DT, from speeds of 1 and 0.9 of the start.
    return startSpeed * DT * (n - DT * n * (n - 1) / (2 * slowTime));
}

// Finds the last step that begins at or before distance s. Rounding mid up ends the loop: with lo
// 3 and hi 4, a mid of 3 would leave lo at 3 for good.
int FlightModel::Flight::StepAt(float s) const {
    int lo = 0, hi = std::max(0, Steps() - 1);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (Flown(mid) <= s)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Contacts are fractions of the way from..to, while start and end are distances flown, which tie a
// place on the way to a step. Still walls go first, as the nearest of them limits how far the
// sliding ones are searched.
FlightModel::Contact FlightModel::FirstWall(const Flight& f, Vector2 from, Vector2 to, float start, float end) const {
    Contact best;
    bool anyMoving = false;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        if (walls[i].moving) {
            anyMoving = true;
            continue;
        }
        const GroundPolygon::Crossing c = f.shapes->walls[i].Cross(from, to);
        if (c.hit && c.enter < best.at) best = {static_cast<int>(i), c.enter, c.normal};
    }
    if (!anyMoving || end <= start) return best;
    // Sliding walls: each step against where they stand in that step, only
    // over the part of the way that crosses the ground they sweep.
    const auto sweep = [&](std::size_t i, float& t0, float& t1) {
        const GroundPolygon& shape = f.shapes->walls[i];
        // The box covers the wall from rest to full offset; an offset of -3 moves only the low x
        // side.
        const Vector2 lo{shape.min().x + std::min(0.0f, walls[i].offset), shape.min().y};
        const Vector2 hi{shape.max().x + std::max(0.0f, walls[i].offset), shape.max().y};
        return Clip(from, to, lo, hi, t0, t1);
    };
    float first = 2, last = -1;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        float t0 = 0, t1 = 0;
        if (!walls[i].moving || !sweep(i, t0, t1)) continue;
        first = std::min(first, t0);
        last = std::max(last, t1);
    }
    last = std::min(last, best.at);
    if (first > last) return best;
    const float length = end - start;
    const float reach = start + last * length;
    for (int j = f.StepAt(start + first * length); j < f.Steps() && f.Flown(j) < reach; ++j) {
        // ta..tb is the part of this leg flown in step j, cut at both ends because a leg can begin
        // or end in mid-step.
        const float ta = (std::max(start, f.Flown(j)) - start) / length;
        const float tb = (std::min(reach, f.Flown(j + 1)) - start) / length;
        const Vector2 p = from + (to - from) * ta, q = from + (to - from) * tb;
        bool found = false;
        for (std::size_t i = 0; i < walls.size(); ++i) {
            float t0 = 0, t1 = 0;
            if (!walls[i].moving || !sweep(i, t0, t1) || tb < t0 || ta > t1) continue;
            const GroundPolygon::Crossing c = f.shapes->walls[i].Cross(p, q, Shift(i, f.firstStep + j));
            if (!c.hit) continue;
            // From a fraction of this step's piece to one of the whole leg: ta 0.2, tb 0.3 and
            // enter 0.5 give 0.25.
            const float at = ta + c.enter * (tb - ta);
            if (at < best.at) {
                best = {static_cast<int>(i), at, c.normal};
                found = true;
            }
        }
        // Later steps lie further along, so they cannot hold an earlier contact.
        if (found) break;
    }
    return best;
}

// f sits in the same array as spawned, but new flights are written past it, so it stays intact.
// Each pass of the loop is one straight leg, ended by a wall, a gate or the end of the flight.
std::uint64_t FlightModel::Fly(const Flight& f, Flight* spawned, int& spawnCount) const {
    std::uint64_t hits = 0;
    const float total = f.Flown(f.Steps());
    Vector2 position = f.position, direction = f.direction;
    float flown = 0;
    for (int bounce = 0; bounce < MAX_BOUNCES && flown < total - 1e-5f; ++bounce) {
        const float left = total - flown;
        const Vector2 end = position + direction * left;
        const Contact contact = FirstWall(f, position, end, flown, total);
        Vector2 reached = position + direction * (left * contact.at);
        // A gate turns the knife into three at the end of the step it enters in.
        if (!f.multiplied) {
            float gateAt = 2;
            for (const GroundPolygon& g : f.shapes->gates) {
                const GroundPolygon::Crossing c = g.Cross(position, reached);
                if (c.hit) gateAt = std::min(gateAt, c.enter);
            }
            if (gateAt <= 1) {
                const int j = f.StepAt(flown + left * contact.at * gateAt);
                // The knife finishes step j before it splits, unless a wall comes first, and
                // targets up to that point still count for it.
                const float split = std::min(f.Flown(j + 1), flown + left * contact.at);
                reached = position + direction * (split - flown);
                for (std::size_t i = 0; i < targets.size() && i < MAX_TARGETS; ++i)
                    if (f.shapes->targets[i].Cross(position, reached).hit) hits |= std::uint64_t{1} << i;
                // Multiplied flights skip gates, so one throw makes at most 1 + 3 = 4 flights.
                if (spawnCount + 3 > MAX_FLIGHTS) return hits;
                // The passing knife flies on facing 0 degrees at the speed its
                // first throw had left; the two copies start afresh.
                for (int k = 0; k < 3; ++k) {
                    Flight n;
                    n.position = reached;
                    n.shapes = &_gateShapes[k];
                    n.direction = Heading(n.shapes->facing);
                    n.firstStep = f.firstStep + j + 1;
                    n.lastStep = k == 0 ? f.lastStep : f.firstStep + j + Steps(GATE_FLIGHT + LINGER);
                    n.startSpeed = k == 0 ? f.Speed(j + 1) : SPEED;
                    n.slowTime = GATE_FLIGHT;
                    n.multiplied = true;
                    spawned[spawnCount++] = n;
                }
                return hits;
            }
        }
        for (std::size_t i = 0; i < targets.size() && i < MAX_TARGETS; ++i)
            if (!(hits >> i & 1u) && f.shapes->targets[i].Cross(position, reached).hit) hits |= std::uint64_t{1} << i;
        if (contact.wall < 0) break;
        const auto w = static_cast<std::size_t>(contact.wall);
        flown += left * contact.at;
        const int j = f.StepAt(flown);
        Vector2 normal = contact.normal;
        if (normal == Vector2{}) {
            // A sliding wall has come over the knife: it is pushed out the short way.
            float depth = 0;
            // The outline stands at the wall's rest place, so the point is shifted back to match.
            // The extra 1e-3 puts the knife just outside.
            normal = f.shapes->walls[w].NearestExit(reached - Shift(w, f.firstStep + j), depth);
            reached += normal * (depth + 1e-3f);
        } else {
            // Backing off slightly keeps the next leg from starting on the wall just hit.
            reached -= direction * 1e-4f;
        }
        // The rebound mirrors the knife's motion relative to the wall's.
        Vector2 v = direction * f.Speed(j);
        // A knife at (-5, 0) meeting a wall that slides at (3, 0), normal (1, 0), has into = -8
        // and leaves at -5 + 16 = 11 along x. If it is already moving away from the wall, it keeps
        // its heading.
        const float into = Vector2::Dot(v - Velocity(w, f.firstStep + j), normal);
        if (into < 0) v -= normal * (2 * into);
        // Only the heading is taken from v; the speed still follows Speed, so a wall's push never
        // makes the knife faster.
        if (const Vector2 d = v.Normalized(); d != Vector2{}) direction = d;
        position = reached;
    }
    return hits;
}

std::uint64_t FlightModel::Simulate(const Shapes& shapes, int firstStep) const {
    Flight flights[MAX_FLIGHTS];
    int count = 0;
    Flight& thrown = flights[count++];
    thrown.position = origin;
    thrown.direction = Heading(shapes.facing);
    thrown.shapes = &shapes;
    thrown.firstStep = firstStep;
    thrown.lastStep = firstStep - 1 + Steps(flightTime + LINGER);
    thrown.startSpeed = SPEED;
    // Speed and Flown divide by slowTime, so a flightTime of 0 is raised to one step.
    thrown.slowTime = std::max(flightTime, DT);
    std::uint64_t hits = 0;
    // count grows while this loop runs, so flights added at a gate are flown too.
    for (int i = 0; i < count; ++i) hits |= Fly(flights[i], flights, count);
    return hits;
}
