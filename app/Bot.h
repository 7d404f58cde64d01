#pragma once
#include <string>
#include "app/WallWatcher.h"
#include "engine/core/Behaviour.h"

// Plays the game like a player: presses the screens' buttons through the
// canvas, aims by dragging, waits for its moment when walls slide, and throws
// by releasing. Prints a line per level and a summary, and asks the app to
// quit after `levels` levels (0: never). The same seed plays the same game.
class Bot : public engine::Behaviour {
public:
    int levels = 0;
    // Seconds between retries of a button press that changed nothing.
    static constexpr float PRESS_RETRY = 0.75f;
    static constexpr int DRAG_FRAMES = 8;

    void OnFrame() override;

    int played() const { return _played; }
    int cleared() const { return _cleared; }

private:
    enum class Phase { Idle, Dragging, Waiting };
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();
    bool TapButton(const char* name);
    void Aim();
    void Finish(bool clear);
    void Quit();

    Phase _phase = Phase::Idle;
    double _nextPress = 0;
    double _levelStart = 0;
    int _throws = 0;
    int _played = 0, _cleared = 0;
    int _dragFrame = 0;
    double _releaseAt = 0;
    float _dragTotal = 0, _dragDone = 0;
    WallWatcher _walls;
    int _lastState = -1;
    bool _quitting = false;
    double _quitAt = -1;
    int _levelNumber = 0;
};
