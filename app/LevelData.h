#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/math/Vector3.h"

// One placed object of a level file.
struct LevelObjectData {
    std::string type; // Apple, Baloon, Carrot, SodaCan, Obstacle, Multiplier, CoinItem, Goal, Breakable
    engine::Vector3 position;
    engine::Vector3 rotation; // Euler degrees
    std::optional<engine::Vector3> size; // world units, for kinds with a box
    bool moving = false; // obstacles
    float movingOffset = 10; // the obstacle's own defaults
    float movingDuration = 2;
};

// A level as read from its file: the knife stock, the flight time and the objects.
struct LevelData {
    std::string name; // file name without folder
    int knifeCount = 100;
    float knifeDuration = 4;
    std::vector<LevelObjectData> objects;
};
