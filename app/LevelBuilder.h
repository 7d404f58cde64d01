#pragma once
#include <vector>
#include "app/LevelData.h"

namespace engine {
class GameObject;
}

// Turns level data into level templates in the asset store: a root with the
// Level component (stock and flight time) and a copy of the matching object
// template for each placed object, at its position, rotation and size.
class LevelBuilder {
public:
    // Makes the object templates once; BuildTemplate copies from them.
    LevelBuilder();
    engine::GameObject* BuildTemplate(const LevelData& level);

private:
    engine::GameObject* TemplateFor(const LevelObjectData& o) const;
    engine::GameObject *_apple, *_baloon, *_carrot, *_sodaCan, *_obstacle, *_multiplier, *_coin, *_goal, *_breakable;
};
