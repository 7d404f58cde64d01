#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "support/RoutineOwner.h"
#include "support/WorldFixture.h"

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameSentinel {
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

// Lines "<mark>@<frame>" in the order they happened.
struct Journal {
    std::vector<std::string> lines;
    void Mark(const std::string& what) {
        lines.push_back(what + "@" + std::to_string(engine::World::Current().time().frameCount));
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

// A world with one owner object and a journal.
class RoutineFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ownerObject = engine::GameObject::Create("Owner");
        owner = ownerObject->AddComponent<RoutineOwner>();
    }

    engine::RoutineScheduler& routines() { return world->routines(); }
    engine::RoutineHandle Start(engine::Routine r) { return routines().StartRoutine(*owner, std::move(r)); }

    // A flag for a FrameSentinel; it lives as long as the fixture, so frames
    // that the world destroys after the test body may still set it.
    bool* NewFlag() { return &flags.emplace_back(false); }

    engine::GameObject* ownerObject = nullptr;
    RoutineOwner* owner = nullptr;
    Journal journal;
    std::deque<bool> flags;
};
