// Counts global heap allocations so the steady-state particle work can be
// shown to allocate nothing. This file replaces operator new for the whole
// engine_tests binary; the counting itself is always on and costs one
// relaxed atomic increment.
#include <gtest/gtest.h>
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Every form is replaced, so no block made by one allocator is freed by another.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::Particle;
using engine::ParticleSystem;

class ParticleAllocationTest : public WorldFixture {};

TEST_F(ParticleAllocationTest, SteadyStateSimulationAndControlAllocateNothing) {
    engine::GameObject& root = *engine::GameObject::Create("Effect");
    auto* ps = root.AddComponent<ParticleSystem>();
    ps->main.maxParticles = 200;
    ps->main.startLifetime = engine::MinMaxFloat::Between(0.2f, 0.6f);
    ps->main.gravityModifier = 1;
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->main.duration = 0.5f;
    ps->emission.rateOverTime = 300; // more than the pool holds: emission hits the cap
    ps->emission.bursts = {{0, 20, 40, 3, 0.05f}};
    auto* child = engine::GameObject::Create("Child", &root)->AddComponent<ParticleSystem>();
    child->emission.rateOverTime = 50;
    ps->Play();
    Frames(120); // warm-up: first frames, pools, engine buffers

    std::array<Particle, 256> buffer;
    const long long before = allocations.load();
    for (int i = 0; i < 240; ++i) {
        ps->OnFrame();
        child->OnFrame();
        int n = ps->GetParticles(buffer);
        for (int k = 0; k < n; ++k) buffer[static_cast<std::size_t>(k)].position.y += 1;
        ps->SetParticles(std::span<const Particle>(buffer.data(), static_cast<std::size_t>(n)));
        if (i % 60 == 0) {
            ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
            ps->Play();
            ps->Emit(10);
        }
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(ps->particleCount(), 0);
}

} // namespace
