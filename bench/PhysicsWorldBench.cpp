// Cost of a physics step in a knife-heavy scene: knives at 30 units per
// second (thin, continuous, swept against triggers) bouncing inside four
// walls through a field of 0.3-thick triggers. Reports the step's parts and
// the heap allocations each step makes once running.
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// Side of the square floor in x and z: the inner wall faces stand at plus and minus 20.
constexpr float ARENA = 40.0f;
constexpr float SPEED = 30.0f;

// Advances the caller's seed, with unsigned wrap-around, and scales its top 24 bits, which a float
// holds exactly. With lo 0 and hi 180, a seed whose top 24 bits are 8388608, half of 2^24, gives
// 90.
float Uniform(std::uint32_t& seed, float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}

// Counts trigger enters, so dispatch does some work.
class EnterCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++count; }
    long long count = 0;
};

// Fills the current world, so one with a scene must exist before the call. The fixed seed makes
// the layout depend only on the two counts.
void Build(int knives, int triggers) {
    std::uint32_t seed = 12345;
    PhysicMaterial bouncy;
    bouncy.bounciness = 1;
    // The walls set no material of their own, so Maximum lets the knife's bounciness of 1 win at
    // each contact and the knives keep moving.
    bouncy.bounceCombine = PhysicMaterial::Combine::Maximum;
    bouncy.dynamicFriction = bouncy.staticFriction = 0;
    const float half = ARENA / 2;
    // Each row is a centre and a size. The first wall is centred at x 20.5 and 1 thick, so its
    // inner face is at 20; the length of 42 closes the corners.
    const Vector3 walls[4][2] = {{{half + 0.5f, 2, 0}, {1, 6, ARENA + 2}},
                                 {{-half - 0.5f, 2, 0}, {1, 6, ARENA + 2}},
                                 {{0, 2, half + 0.5f}, {ARENA + 2, 6, 1}},
                                 {{0, 2, -half - 0.5f}, {ARENA + 2, 6, 1}}};
    for (const auto& w : walls) {
        GameObject* g = GameObject::Create("Wall");
        g->transform().SetPosition(w[0]);
        g->AddComponent<BoxCollider>()->SetSize(w[1]);
    }
    for (int i = 0; i < triggers; ++i) {
        GameObject* g = GameObject::Create("Target");
        // Braces evaluate left to right, so x is drawn before z with any compiler; plain function
        // arguments would not promise that order.
        g->transform().SetPosition({Uniform(seed, -half, half), 2, Uniform(seed, -half, half)});
        g->transform().SetRotation(Quaternion::Euler(0, Uniform(seed, 0, 180), 0));
        auto* c = g->AddComponent<BoxCollider>();
        c->SetSize({2, 4, 0.3f});
        c->SetIsTrigger(true);
        g->AddComponent<EnterCounter>();
    }
    const int knifeLayer = Layers::Register("Knife");
    // Knives pass through each other, which leaves walls and triggers as their only partners.
    PhysicsWorld::For(World::Current()).IgnoreLayerCollision(knifeLayer, knifeLayer);
    for (int i = 0; i < knives; ++i) {
        GameObject* g = GameObject::Create("Knife");
        g->layer = knifeLayer;
        const float yaw = Uniform(seed, 0, 360);
        // The margin of 1 keeps a 0.6-long knife clear of the walls at any yaw.
        g->transform().SetPosition(
            {Uniform(seed, -half + 1, half - 1), Uniform(seed, 0.5f, 3.5f), Uniform(seed, -half + 1, half - 1)});
        g->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        auto* c = g->AddComponent<BoxCollider>();
        c->SetSize({0.1f, 0.05f, 0.6f});
        c->SetMaterial(bouncy);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        // A frozen height keeps each knife between 0.5 and 3.5, within the triggers' span of 0 to
        // 4, and bounces cannot turn it.
        rb->SetConstraints(Rigidbody::FreezeRotation | Rigidbody::FreezePositionY);
        rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        rb->SetVelocity(g->transform().forward() * SPEED);
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int knives = static_cast<int>(state.range(0));
    const int triggers = static_cast<int>(state.range(1));
    Log::SetStderrEnabled(false);
    World world;
    world.CreateScene("Bench");
    Build(knives, triggers);
    // Unmeasured steps take the first-step allocations before the count below starts.
    world.StepFrames(10);
    PhysicsWorld& physics = PhysicsWorld::For(world);
    double simulate = 0, contacts = 0, dispatch = 0, sweeps = 0, enters = 0;
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        world.Step();
        const PhysicsWorld::StepStats& s = physics.lastStepStats();
        simulate += s.simulateSeconds;
        contacts += s.contactSeconds;
        dispatch += s.dispatchSeconds;
        sweeps += s.sweeps;
        enters += s.enters;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(AllocationCount() - before) / n;
    // Summed seconds become microseconds per step: 0.5 s over 1000 steps gives 500.
    state.counters["simulate_us"] = simulate / n * 1e6;
    state.counters["contacts_us"] = contacts / n * 1e6;
    state.counters["dispatch_us"] = dispatch / n * 1e6;
    state.counters["swept_bodies"] = sweeps / n;
    state.counters["enters_per_step"] = enters / n;
    Log::Reset();
}
// Arguments are knives, then triggers; the first two cases differ only in knives.
BENCHMARK(BM_PhysicsStep)->Args({1000, 200})->Args({100, 200})->Args({3, 20})->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
