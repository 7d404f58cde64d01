/*
 * Assembles each level as an inactive template hierarchy by instantiating object templates under
 * one root. The constructor prepares shared templates at their default sizes, and BuildTemplate
 * picks between those and a template made for a single object whenever size or motion must be
 * built in. Both work in the current world, so one has to be current before a builder is
 * constructed.
 */
#include "app/LevelBuilder.h"
#include <stdexcept>
#include "app/GameTemplates.h"
#include "engine/core/World.h"
#include "game/Level.h"
#include "game/Obstacle.h"

LevelBuilder::LevelBuilder()
    : _apple(GameTemplates::MakeApple()),
      _baloon(GameTemplates::MakeBaloon()),
      _carrot(GameTemplates::MakeCarrot()),
      _sodaCan(GameTemplates::MakeSodaCan()),
      _obstacle(GameTemplates::MakeObstacle()),
      _multiplier(GameTemplates::MakeMultiplier()),
      _coin(GameTemplates::MakeCoin()),
      _goal(GameTemplates::MakeGoal()),
      _breakable(nullptr) {}

// Returns null when there is no shared template for the type. Obstacle and Breakable are absent
// because BuildTemplate makes those per object.
engine::GameObject* LevelBuilder::TemplateFor(const LevelObjectData& o) const {
    const std::string& t = o.type;
    if (t == "Apple") return _apple;
    if (t == "Baloon") return _baloon;
    if (t == "Carrot") return _carrot;
    if (t == "SodaCan") return _sodaCan;
    if (t == "Multiplier") return _multiplier;
    if (t == "CoinItem") return _coin;
    if (t == "Goal") return _goal;
    return nullptr;
}

// LevelFile accepts the same type names as are handled here, so levels it has parsed do not reach
// the throw.
engine::GameObject* LevelBuilder::BuildTemplate(const LevelData& data) {
    engine::World& world = engine::World::Current();
    engine::GameObject* root = engine::GameObject::CreateTemplate("Level " + data.name);
    auto* level = root->AddComponent<Level>();
    level->knifeCount = data.knifeCount;
    level->knifeDuration = data.knifeDuration;
    for (const LevelObjectData& o : data.objects) {
        engine::GameObject* copy = nullptr;
        // Boxed kinds are made at their size, so colliders and looks agree.
        if (o.type == "Obstacle") {
            copy = world.Instantiate(*GameTemplates::MakeObstacle(o.size.value_or(GameTemplates::OBSTACLE_SIZE),
                                                                  o.moving, o.movingOffset, o.movingDuration),
                                     root);
        } else if (o.type == "Multiplier" && o.size) {
            copy = world.Instantiate(*GameTemplates::MakeMultiplier(*o.size), root);
        } else if (o.type == "Goal" && o.size) {
            copy = world.Instantiate(*GameTemplates::MakeGoal(*o.size), root);
        } else if (o.type == "Breakable") {
            copy =
                world.Instantiate(*GameTemplates::MakeBreakable(o.size.value_or(GameTemplates::BREAKABLE_SIZE)), root);
        } else if (engine::GameObject* t = TemplateFor(o)) {
            copy = world.Instantiate(*t, root);
        } else {
            throw std::invalid_argument("[LevelBuilder] No template for " + o.type);
        }
        // Set after parenting, so the file's position and Euler degrees are relative to the level
        // root.
        copy->transform().SetLocalPosition(o.position);
        copy->transform().SetLocalEulerAngles(o.rotation);
    }
    return root;
}
