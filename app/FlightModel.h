#pragma once
#include <cstdint>
#include <vector>
#include "app/GameTemplates.h"
#include "app/GroundPolygon.h"
#include "game/Knife.h"
#include "game/Multiplier.h"

// The bot's picture of a throw: the knife's flight in the ground plane, step
// by physics step (1/60 s), against the level's walls (resting or sliding),
// targets and multiplier gates, as the game plays it. A knife keeps its box
// facing the way it was thrown, rebounds off a wall face by mirroring its
// motion against the wall's, slows linearly to rest over its flight time,
// and a gate turns it into three (facing 0, -30 and +30 degrees, each
// relaunched for four seconds; the passing one still dies when its first
// throw runs out). Targets and gates never change a knife's path.
class FlightModel {
public:
    using Rect = GroundPolygon::Rect;
    // A wall; a sliding one moves along +x by `offset` over `duration`
    // seconds with an in-out-sine ease and back, forever. `rect` is where it
    // starts its slide; `phase` is how far (seconds, 0 .. 2 * duration) the
    // slide is at model step 0.
    struct Wall {
        Rect rect;
        bool moving = false;
        float offset = 0, duration = 1, phase = 0;
    };

    // The physics step.
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr float SPEED = Knife::SPEED;
    static constexpr float GATE_FLIGHT = Multiplier::FLY_DURATION;
    static constexpr float SPREAD = Multiplier::SPREAD_ANGLE;
    static constexpr float LINGER = Knife::LINGER;
    // The knife's box in the ground plane: half its width and half its length.
    static constexpr engine::Vector2 KNIFE_HALF{GameTemplates::KNIFE_COLLIDER_SIZE.x / 2,
                                                GameTemplates::KNIFE_COLLIDER_SIZE.z / 2};
    // At most 64 targets are told apart.
    static constexpr std::size_t MAX_TARGETS = 64;

    engine::Vector2 origin;
    float flightTime = 4;
    std::vector<Wall> walls;
    std::vector<Rect> targets;
    std::vector<Rect> gates;

    // The shapes a knife facing one way meets: made once per facing.
    struct Shapes {
        float facing = 0;
        std::vector<GroundPolygon> walls, targets, gates;
    };

    // Call after filling the fields: makes the shapes of the gates' knives and
    // the wall slides for steps up to `horizon`.
    void Prepare(int horizon = 1200);
    Shapes ShapesFor(float facing) const;
    // The targets (bit i for targets[i]) broken by a knife thrown facing as
    // `thrown` was made for, that first moves at model step `firstStep`.
    std::uint64_t Simulate(const Shapes& thrown, int firstStep) const;
    std::uint64_t Simulate(float yaw, int firstStep) const { return Simulate(ShapesFor(yaw), firstStep); }
    // Where a sliding wall's x is, relative to its start, at model step `step`.
    static float WallShift(const Wall& wall, int step);
    // The shortest time (seconds) after which every sliding wall is back
    // where it is now; 0 when none moves. Durations are taken to 1/60 s.
    float Period() const;

private:
    struct Flight {
        engine::Vector2 position, direction;
        const Shapes* shapes = nullptr;
        int firstStep = 0, lastStep = 0;
        float startSpeed = SPEED, slowTime = 1;
        bool multiplied = false;
        // Steps it moves, and path length flown after the first j of them.
        int Steps() const;
        float Flown(int j) const;
        float Speed(int j) const;
        // The step in which path length `s` is reached.
        int StepAt(float s) const;
    };
    struct Slide {
        float shift = 0, velocity = 0; // along x: units from the start, units per second
    };
    static Slide SlideOf(const Wall& wall, int step);
    // The slide of wall `i` at a step, from the table where it reaches.
    engine::Vector2 Shift(std::size_t i, int step) const;
    engine::Vector2 Velocity(std::size_t i, int step) const;
    // The first wall a knife going from `from` to `to` meets: its index
    // (-1 for none), the fraction of the way, the face's normal. Sliding walls
    // are tried step by step, the knife being at path length `start` at `from`.
    struct Contact {
        int wall = -1;
        float at = 1;
        engine::Vector2 normal;
    };
    Contact FirstWall(const Flight& f, engine::Vector2 from, engine::Vector2 to, float start, float end) const;
    // Flies one knife to its end; a gate passed adds three flights to `spawned`.
    std::uint64_t Fly(const Flight& f, Flight* spawned, int& spawnCount) const;

    Shapes _gateShapes[3];
    int _horizon = 0;
    std::vector<float> _shifts, _velocities; // step-major, one per wall
};
