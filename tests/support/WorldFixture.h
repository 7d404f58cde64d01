#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

// A headless world with the simulated clock (each Step is exactly 1/60 s),
// one active scene, and the log captured. Every static hub and single
// instance is reset before and after each test.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StaticResets::ResetAll();
        engine::Log::Reset();
        engine::Log::SetStderrEnabled(false);
        engine::Log::AddListener([this](const std::string& text, const std::string&, engine::LogType type) {
            (type == engine::LogType::Error ? errors : infos).push_back(text);
        });
        world = std::make_unique<engine::World>(MakeOptions());
        scene = &world->CreateScene("Test");
    }
    void TearDown() override {
        world.reset();
        engine::StaticResets::ResetAll();
        engine::Trace::Reset();
        engine::Log::Reset();
    }
    virtual engine::WorldOptions MakeOptions() { return {}; }
    // A fresh world, with every static reset, in place of the current one.
    void NewWorld(engine::WorldOptions options) {
        world.reset();
        engine::StaticResets::ResetAll();
        world = std::make_unique<engine::World>(std::move(options));
        scene = &world->CreateScene("Test");
    }

    void Frames(int n) { world->StepFrames(n); }
    void Seconds(double s) { world->StepSeconds(s); }
    // Queues a pointer event for the next frame, at pixels from the bottom-left.
    void PushPointer(engine::InputEvent::Type type, float x = 0, float y = 0) {
        engine::InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        world->PushEvent(e);
    }
    bool Logged(const std::string& text) const {
        for (const auto& l : infos)
            if (l == text) return true;
        for (const auto& l : errors)
            if (l == text) return true;
        return false;
    }

    std::unique_ptr<engine::World> world;
    engine::Scene* scene = nullptr;
    std::vector<std::string> infos, errors;
};
