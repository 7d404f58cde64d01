/*
 * Runs the emitter on the CPU. OnFrame calls Simulate, which ages and moves the live particles and
 * then, while playing, passes the same time step to AdvanceEmission; that cuts it at cycle ends
 * and requests particles by rate and by burst. Both routes, like Emit, end in EmitParticles, which
 * fills free slots of the pool. The live particles are the first _count entries of _pool, so
 * clearing just resets that count. EnsurePool has to run before code that relies on the pool's
 * size, since main.maxParticles is a public setting.
 */
#include "engine/particles/ParticleSystem.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 0.017453292519943295f;
// Absorbs the rounding of summed float frame deltas (60 × 1/60 s may land
// just below 1) so a rate of 10 per second gives 10 particles a second.
constexpr double RATE_EPSILON = 1e-6;

// Calls `f` on every particle system of the active objects below `g`.
template <class F>
void ForEachChildSystem(const GameObject& g, F&& f) {
    // An inactive child hides its whole subtree. Systems on `g` itself are not visited, so callers
    // handle their own first.
    for (const auto& child : g.children()) {
        if (!child->activeSelf()) continue;
        for (const auto& c : child->components())
            if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !c->IsDestroyRequested()) f(*ps);
        ForEachChildSystem(*child, f);
    }
}

// Walks the same objects as ForEachChildSystem but stops at the first system that satisfies
// `pred`.
template <class P>
bool AnyChildSystem(const GameObject& g, P&& pred) {
    for (const auto& child : g.children()) {
        if (!child->activeSelf()) continue;
        for (const auto& c : child->components())
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && !c->IsDestroyRequested() && pred(*ps))
                return true;
        if (AnyChildSystem(*child, pred)) return true;
    }
    return false;
}

struct ShapeSample {
    Vector3 position;
    Vector3 direction;
};

// Both results are in the system's local axes. The direction has unit length, so EmitParticles can
// multiply it by the speed.
ShapeSample SampleShape(const ParticleSystem::ShapeModule& shape, RandomSource& random) {
    switch (shape.shapeType) {
    case ParticleSystem::ShapeType::Sphere: {
        Vector3 p = random.InsideUnitSphere();
        // A point within about 1e-6 of the centre has no usable outward direction, so a random one
        // stands in.
        Vector3 dir = p.SqrMagnitude() > 1e-12f ? p.Normalized() : random.OnUnitSphere();
        return {p * shape.radius, dir};
    }
    case ParticleSystem::ShapeType::Box: {
        // Braces evaluate left to right, which fixes the order of the x, y and z draws.
        Vector3 p{(random.Value() - 0.5f) * shape.boxSize.x, (random.Value() - 0.5f) * shape.boxSize.y,
                  (random.Value() - 0.5f) * shape.boxSize.z};
        return {p, Vector3::Forward()};
    }
    case ParticleSystem::ShapeType::Cone:
    default: {
        // Uniform over the base disk; the tilt grows with the distance from
        // the axis, so the rim leaves at the full cone angle.
        float r = std::sqrt(random.Value());
        float theta = random.Value() * 360.0f * DEG_TO_RAD;
        float angle = std::clamp(shape.angle, 0.0f, 90.0f);
        // With angle 25 and a first draw of 0.25, r is 0.5 and the tilt 12.5 degrees. Without the
        // square root, particles would crowd near the axis.
        float tilt = angle * r * DEG_TO_RAD;
        float c = std::cos(theta), s = std::sin(theta);
        return {{c * r * shape.radius, s * r * shape.radius, 0},
                {std::sin(tilt) * c, std::sin(tilt) * s, std::cos(tilt)}};
    }
    }
}

} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), main(other.main), emission(other.emission), shape(other.shape) {}

// ------------------------------------------------------------------ control

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForEachChildSystem(gameObject(), [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    StopSelf(behavior);
    if (withChildren) ForEachChildSystem(gameObject(), [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    _count = 0;
    if (withChildren) ForEachChildSystem(gameObject(), [](ParticleSystem& ps) { ps._count = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !IsActiveAndEnabled()) return;
    EnsurePool();
    EmitParticles(count);
    // Lets OnFrame notice the end of particles emitted while stopped, so the stop action follows
    // them too.
    _wasAlive = _wasAlive || _count > 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (AliveSelf()) return true;
    return withChildren && AnyChildSystem(gameObject(), [](const ParticleSystem& ps) { return ps.AliveSelf(); });
}

void ParticleSystem::PlaySelf() {
    // Returning before the resets below is what lets a playing system carry on; a restart needs
    // Stop first.
    if (_playing || !IsActiveAndEnabled()) return;
    EnsurePool();
    _playing = true;
    // Set even before a particle exists, so a cycle that emits nothing still counts as finished
    // later.
    _wasAlive = true;
    _time = 0;
    _rateCarry = 0;
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    // _time and _rateCarry stay as they are until PlaySelf resets them.
    _playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear) _count = 0;
}

// ---------------------------------------------------------------- particles

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    int n = std::min(_count, static_cast<int>(out.size()));
    std::copy_n(_pool.begin(), n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
    EnsurePool();
    int n = std::min(static_cast<int>(in.size()), static_cast<int>(_pool.size()));
    std::copy_n(in.begin(), n, _pool.begin());
    _count = n;
    _wasAlive = _wasAlive || n > 0;
}

void ParticleSystem::EnsurePool() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(main.maxParticles, 0));
    if (_pool.size() == capacity) return;
    _pool.resize(capacity);
    // Shrinking drops the particles past the new end, so the count must follow or loops would
    // index outside the pool.
    _count = std::min(_count, static_cast<int>(capacity));
}

// --------------------------------------------------------------- simulation

void ParticleSystem::Simulate(float deltaTime) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(deltaTime > 0)) return;
    EnsurePool();
    Vector3 gravity = Vector3::Down() * (GRAVITY * main.gravityModifier);
    // Local particles are stored in the system's own axes, so world down has to be turned into
    // them.
    if (main.simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    const Vector3 dv = gravity * deltaTime;
    for (int i = 0; i < _count;) {
        Particle& p = _pool[i];
        p.remainingLifetime -= deltaTime;
        if (p.remainingLifetime <= 0) {
            // Order is not kept: the last particle fills the hole.
            p = _pool[--_count];
            // The index stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        // Velocity changes first, so the position already moves with the new velocity of this
        // step.
        p.velocity += dv;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    // Emission comes last, so new particles are neither aged nor moved until the next step.
    if (_playing) AdvanceEmission(deltaTime);
}

// Splits the step at cycle ends. With a looping duration of 5, _time at 4.9 and a step of 0.3, it
// emits for 0.1 s up to 5, then for 0.2 s from 0, and leaves _time at 0.2.
void ParticleSystem::AdvanceEmission(double seconds) {
    const double duration = std::max(main.duration, MIN_DURATION);
    double remaining = seconds;
    while (_playing && remaining > 0) {
        const double from = _time;
        const double to = from + remaining;
        if (to < duration) {
            EmitByRate(to - from);
            EmitBursts(from, to, false);
            _time = to;
            return;
        }
        EmitByRate(duration - from);
        // A burst at exactly the end still fires in a one-shot cycle. A looping cycle leaves it
        // out, its end being the next one's start.
        EmitBursts(from, duration, !main.looping);
        remaining = to - duration;
        _time = 0;
        if (!main.looping) {
            // time() then reports the full duration, and clearing _playing ends the loop with the
            // rest of the step unused.
            _time = duration;
            _playing = false;
        }
    }
}

void ParticleSystem::EmitByRate(double seconds) {
    if (!emission.enabled) return;
    const double rate = std::max(0.0f, emission.rateOverTime.Evaluate(Random::EffectSource()));
    // The carry keeps fractions between calls: at rate 10 and 1/60 s per frame it grows by about
    // 0.167, giving one particle every sixth frame.
    _rateCarry += rate * seconds;
    const double whole = std::floor(_rateCarry + RATE_EPSILON);
    if (whole < 1) return;
    // RATE_EPSILON can round a carry just under 1 up to a whole particle; the max keeps the
    // remainder from going negative.
    _rateCarry = std::max(0.0, _rateCarry - whole);
    // Limited to the pool size before the cast, because converting a double too large for int is
    // undefined.
    EmitParticles(static_cast<int>(std::min(whole, static_cast<double>(_pool.size()))));
}

void ParticleSystem::EmitBursts(double from, double to, bool includeEnd) {
    if (!emission.enabled) return;
    for (const Burst& b : emission.bursts) {
        const int cycles = std::max(b.cycleCount, 1);
        const double interval = std::max(static_cast<double>(b.repeatInterval), 1e-4);
        // Skips repeats before the window. With time 1, interval 0.5 and `from` 1.6, k starts at
        // ceil(1.2) = 2, the repeat at 2.0.
        int k = from > b.time ? static_cast<int>(std::ceil((from - b.time) / interval)) : 0;
        for (; k < cycles; ++k) {
            const double at = b.time + k * interval;
            // Guards against rounding in the division above. As `from` is included and `to`
            // normally is not, a burst on a frame boundary fires once.
            if (at < from) continue;
            if (at > to || (at == to && !includeEnd)) break;
            // Swapped counts are put in order. Equal counts draw nothing from the random stream.
            const int lo = std::min(b.minCount, b.maxCount), hi = std::max(b.minCount, b.maxCount);
            EmitParticles(lo == hi ? lo : Random::EffectSource().Range(lo, hi + 1));
        }
    }
}

void ParticleSystem::EmitParticles(int count) {
    RandomSource& random = Random::EffectSource();
    const bool world = main.simulationSpace == SimulationSpace::World;
    const int room = static_cast<int>(_pool.size()) - _count;
    // Requests beyond the free room are dropped, not queued, and a negative count emits nothing.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        ShapeSample s = SampleShape(shape, random);
        Particle& p = _pool[_count++];
        // Shape, lifetime, speed, size and colour draw in this order; reordering them changes what
        // a given seed produces.
        const float lifetime = main.startLifetime.Evaluate(random);
        const float speed = main.startSpeed.Evaluate(random) * main.startSpeedMultiplier;
        p.size = main.startSize.Evaluate(random);
        p.color = main.startColor.Evaluate(random);
        p.startLifetime = lifetime;
        p.remainingLifetime = lifetime;
        // A world-space particle takes the transform once, at birth, and does not follow the
        // object afterwards.
        if (world) {
            p.position = transform().TransformPoint(s.position);
            p.velocity = transform().TransformDirection(s.direction) * speed;
        } else {
            p.position = s.position;
            p.velocity = s.direction * speed;
        }
    }
}

// ---------------------------------------------------------------- life cycle

void ParticleSystem::OnCreate() { EnsurePool(); }

void ParticleSystem::OnEnabled() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisabled() {
    StopSelf(StopBehavior::StopEmittingAndClear);
    // Otherwise a system enabled again without playing would look just finished, and its stop
    // action could switch the object off at once.
    _wasAlive = false;
}

void ParticleSystem::OnFrame() {
    Simulate(Time::deltaTime());
    const bool alive = IsAlive(true);
    // True only on the frame where the system and its children go from alive to not alive, so the
    // stop action does not repeat every frame.
    const bool finished = _wasAlive && !alive;
    _wasAlive = alive;
    if (finished && main.stopAction == StopAction::Disable) gameObject().SetActive(false);
}

} // namespace engine
