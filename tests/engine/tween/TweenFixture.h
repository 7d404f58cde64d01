#pragma once
#include <cmath>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldFixture.h"

// A headless world (each frame 1/60 s) with a float to tween and a counter
// of the writes made to it.
class TweenFixture : public WorldFixture {
protected:
    engine::TweenManager& tweens() { return world->tweens(); }

    // A linear tween of `value` towards `end`; every write is counted.
    engine::Tween AnimateValue(float end, float duration) {
        return tweens()
            .To([this] { return value; },
                [this](float v) {
                    value = v;
                    ++writes;
                },
                end, duration)
            .SetEase(engine::Ease::Linear);
    }

    engine::GameObject* MakeObject(const std::string& name = "Tweened") { return engine::GameObject::Create(name); }

    bool ErrorLogged(const std::string& text) const {
        for (const auto& e : errors)
            if (e == text) return true;
        return false;
    }

    float value = 0;
    int writes = 0;
};
