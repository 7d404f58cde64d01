/*
 * Plays the game by itself, turning what it reads from the game controller into input events
 * pushed to the world. OnFrame drives it: it taps the button that belongs to the current menu
 * state, and while a level is played it steps from idle through dragging and waiting to the
 * release. Aim makes the plan at the press, and later frames carry it out from the stored drag and
 * release values. A change of game state resets those steps and is also where levels are counted.
 */
#include "app/Bot.h"
#include <cmath>
#include <cstdio>
#include "app/AimPlanner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiQueries.h"
#include "framework/managers/PlayerData.h"
#include "game/GameController.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/Level.h"

namespace {

// Where each drag starts. The widest yaw of 70 degrees moves the pointer 420 pixels, so x stays
// between 120 and 960, inside the default width of 1080.
constexpr float AIM_X = 540, AIM_Y = 700;
// Six pixels of drag turn the aim by one degree.
constexpr float PIXELS_PER_DEGREE = 6;
// Seconds by which a frame may fall short of the release time and still release.
constexpr double RELEASE_TOLERANCE = 1e-4;

engine::InputEvent Event(engine::InputEvent::Type type, float x = 0, float y = 0) {
    engine::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

} // namespace

void Bot::Press(float x, float y) { engine::World::Current().PushEvent(Event(engine::InputEvent::Type::Down, x, y)); }
void Bot::Move(float x, float y) { engine::World::Current().PushEvent(Event(engine::InputEvent::Type::Move, x, y)); }
void Bot::Release() { engine::World::Current().PushEvent(Event(engine::InputEvent::Type::Up)); }

bool Bot::TapButton(const char* name) {
    const double now = engine::Time::time();
    if (now < _nextPress) return false;
    auto at = engine::UiQueries::ScreenCenterOf(name);
    // A button that is not found leaves _nextPress alone, so the search can repeat on the next
    // frame; a tap that is made holds off the next one by PRESS_RETRY.
    if (!at) return false;
    engine::InputEvent down = Event(engine::InputEvent::Type::Down, at->x, at->y);
    engine::World::Current().PushEvent(down);
    engine::World::Current().PushEvent(Event(engine::InputEvent::Type::Up, at->x, at->y));
    _nextPress = now + PRESS_RETRY;
    return true;
}

void Bot::Quit() {
    std::printf("Bot: %d levels played, %d cleared, %d failed\n", _played, _cleared, _played - _cleared);
    std::fflush(stdout);
    engine::Log::InfoFormat("[Bot] {0} levels played, {1} cleared", _played, _cleared);
    engine::World::Current().PushEvent(Event(engine::InputEvent::Type::Quit));
    _quitting = true;
}

void Bot::Finish(bool clear) {
    ++_played;
    _cleared += clear;
    const double seconds = engine::Time::time() - _levelStart;
    std::printf("Level %d: %s, %d knives, %.1f s\n", _levelNumber, clear ? "cleared" : "failed", _throws, seconds);
    std::fflush(stdout);
    engine::Log::Info(engine::Log::Composite("[Bot] Level {0}: {1}, {2} knives, {3:.1f} s", _levelNumber,
                                             clear ? "cleared" : "failed", _throws, seconds));
}

void Bot::Aim() {
    GameController* gc = GameController::Instance.Get();
    Level* level = gc ? gc->currentLevel() : nullptr;
    KnifeGuide* guide = gc ? gc->knifeGuide.Get() : nullptr;
    if (!level || !guide) return;
    const FlightModel model = AimPlanner::ModelOf(guide->transform().position(), level->knifeDuration, _walls);
    // Pressed now, dragged over the next frames, released on the frame after.
    const AimPlanner::Plan plan = AimPlanner::Choose(model, DRAG_FRAMES + 1);
    engine::Log::Info(engine::Log::Composite(
        "[Bot] Aim {0:.2f} degrees, wait {1:.2f} s, for {2} targets, {3} throws to go, clearance {4:.1f}", plan.yaw,
        static_cast<float>(plan.wait) * FlightModel::DT, plan.targets, plan.throwsLeft, plan.clearance));
    // A yaw of 10 degrees becomes a drag of +60 pixels in x, and a negative yaw drags the other
    // way.
    _dragTotal = plan.yaw * PIXELS_PER_DEGREE;
    _dragDone = 0;
    _dragFrame = 0;
    // Game time, not frames: with the real clock a frame can be longer than a physics step.
    _releaseAt = engine::Time::time() + static_cast<double>(DRAG_FRAMES + 1 + plan.wait) * FlightModel::DT;
    Press(AIM_X, AIM_Y);
    _phase = Phase::Dragging;
}

void Bot::OnFrame() {
    if (_quitting) return;
    // Runs in every game state, before Aim can be reached, because ModelOf asks the watcher for
    // each sliding wall's start and phase.
    _walls.Observe();
    GameController* gc = GameController::Instance.Get();
    if (!gc) return;
    const int state = static_cast<int>(gc->state);
    if (state != _lastState) {
        if (gc->state == GameController::State::Playing) {
            _levelStart = engine::Time::time();
            _throws = 0;
            _levelNumber = gc->playerData().level;
        } else if (_lastState == static_cast<int>(GameController::State::Playing)) {
            // Results are counted on the change out of Playing, so each is reported once however
            // long its screen stays.
            if (gc->state == GameController::State::Cleared) Finish(true);
            if (gc->state == GameController::State::Died) Finish(false);
        } else if (gc->state == GameController::State::Home && levels > 0 && _played >= levels) {
            // The quota is checked on arrival at Home from a state other than Playing, when the
            // last level's result has already been counted.
            Quit();
            return;
        }
        _lastState = state;
        // Any drag or wait under way is dropped, and taps hold off for 0.1 s.
        _phase = Phase::Idle;
        _nextPress = engine::Time::time() + 0.1;
    }
    switch (gc->state) {
    case GameController::State::Home: TapButton("PlayButton"); break;
    case GameController::State::Cleared: TapButton("ContinueButton"); break;
    case GameController::State::Died: TapButton("RetryButton"); break;
    case GameController::State::Playing:
        if (_phase == Phase::Idle) {
            KnifeGuide* guide = gc->knifeGuide.Get();
            // Throw once the knife is in place and the guide shows.
            if (gc->isHolding() && guide && guide->alpha() >= 1) Aim();
        } else if (_phase == Phase::Dragging) {
            ++_dragFrame;
            const float step = _dragTotal / DRAG_FRAMES;
            _dragDone += step;
            Move(AIM_X + _dragDone, AIM_Y);
            // The release time is tested from the next frame on, so the release comes DRAG_FRAMES
            // + 1 frames after the press at the earliest, the same figure Choose was given.
            if (_dragFrame >= DRAG_FRAMES) _phase = Phase::Waiting;
        } else if (_phase == Phase::Waiting && engine::Time::time() + RELEASE_TOLERANCE >= _releaseAt) {
            Release();
            ++_throws;
            _phase = Phase::Idle;
        }
        break;
    default: break;
    }
}
