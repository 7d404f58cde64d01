#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}
class KnifeGuide;

// Builds the game's object templates in the current world's asset store.
// Each call makes a new, inactive template and returns its root; copies of
// it are made with Instantiate. Sizes are world units; the held knife sits at
// (0, 1.5, 0) facing +z, and level objects stand in front of it.
class GameTemplates {
public:
    GameTemplates() = delete;

    static constexpr const char* OBSTACLE_LAYER = "Obstacle";
    // Knives never touch one another, so a multiplier's three copies can start at one spot.
    static constexpr const char* KNIFE_LAYER = "Knife";
    // A crate's pieces, which knives pass through.
    static constexpr const char* DEBRIS_LAYER = "Debris";

    static constexpr engine::Vector3 KNIFE_COLLIDER_SIZE{0.3f, 0.1f, 0.8f};
    // The knife's picture (width, thickness, length) and its trail's sprite
    // (width, length): the look only, the collider stays as it is.
    static constexpr engine::Vector3 KNIFE_PICTURE_SIZE{0.38f, 0.08f, 2.0f};
    static constexpr engine::Vector2 KNIFE_TRAIL_SIZE{0.34f, 2.4f};
    static constexpr engine::Vector3 OBSTACLE_SIZE{5, 2, 0.5f};
    static constexpr engine::Vector3 MULTIPLIER_SIZE{2, 2, 0.3f};
    static constexpr engine::Vector3 GOAL_SIZE{4, 3, 0.5f};
    static constexpr engine::Vector3 BREAKABLE_SIZE{3, 2, 0.5f};

    // The knife: tag "Player", on the knife layer, a dynamic continuous body
    // without gravity, a solid bouncy box about the blade's size, the
    // spinning "Body" and the DisposableObject marker. Also tells the current
    // world's physics that knives pass through one another.
    static engine::GameObject* MakeKnife();
    // One remaining-knife icon.
    static engine::GameObject* MakeKnifeIcon();
    // The aiming guide as a scene object (not a template) at the held
    // knife's place, with its line and a material whose "_Alpha" starts at 0.
    static KnifeGuide* MakeKnifeGuide(engine::GameObject* parent = nullptr);

    static engine::GameObject* MakeApple();
    static engine::GameObject* MakeBaloon();
    static engine::GameObject* MakeCarrot();
    static engine::GameObject* MakeSodaCan();

    // A solid wall on the layer "Obstacle"; a moving one slides along +X and back.
    static engine::GameObject* MakeObstacle(engine::Vector3 size = OBSTACLE_SIZE, bool moving = false,
                                            float movingOffset = 10, float movingDuration = 2);
    static engine::GameObject* MakeMultiplier(engine::Vector3 size = MULTIPLIER_SIZE);
    static engine::GameObject* MakeCoin();
    static engine::GameObject* MakeGoal(engine::Vector3 size = GOAL_SIZE);
    // A crate of 3 x 2 loose box pieces filling `size`, with a trigger of that
    // size that breaks it when a knife enters (CrateBreaker).
    static engine::GameObject* MakeBreakable(engine::Vector3 size = BREAKABLE_SIZE);
};
