#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"

namespace engine {
struct Collision;
}
namespace Frameworks::Managers::Sounds {
class BGMPlayer;
}
class Target;

// The game's answer to the player's hits, wired in the main scene through
// the framework's public entry points: a short camera shake and a light tap
// on each target broken, a shake and a medium tap on each rebound off a
// wall, a stronger shake and a success pulse on a clear, a failure pulse on
// a fail (taps go through the controller's TriggerHaptic, so the record's
// haptic setting decides), and the music's fade-in at launch. Subscribes
// to the hubs at creation and leaves them when destroyed.
class GameFeel : public engine::Behaviour {
public:
    // A camera shake: intensity in world units, decaying to 0 over seconds.
    struct Shake {
        float intensity;
        float duration;
    };
    static constexpr Shake TARGET_SHAKE{0.15f, 0.2f};
    static constexpr Shake REBOUND_SHAKE{0.22f, 0.25f};
    static constexpr Shake CLEAR_SHAKE{0.55f, 0.6f};
    // Seconds of game time the music takes to rise at launch.
    static constexpr float MUSIC_FADE = 2.0f;

    static inline engine::StaticRef<GameFeel> Instance;

    // The background music; may be empty.
    engine::Ref<Frameworks::Managers::Sounds::BGMPlayer> music;

    // The callback of each wall's collision dispatcher: a knife ("Player")
    // striking a wall is a rebound; other contacts and a scene without a
    // GameFeel do nothing.
    static void Rebound(const engine::Collision& collision);

    void OnCreate() override;
    void OnDestroyed() override;

private:
    void OnTargetClear(Target* target);
    void OnLevelClear();
    void OnDied();
    void OnGameLaunch();
    void OnRebound();
};
