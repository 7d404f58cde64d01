/*
 * Sets a sign's resting size, its number and its cleared look.
 */
#include "game/screens/AreaSign.h"
#include <string>
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

void AreaSign::OnCreate() { transform().SetLocalScale({REST_SCALE, REST_SCALE, REST_SCALE}); }

void AreaSign::SetNumber(int num) { text->SetText(std::to_string(num)); }

void AreaSign::Clear() {
    effect->Play();
    fill->color = engine::Color(1, 0, 0, 1);
    text->color = engine::Color(1, 1, 1, 1);
    engine::Transform& t = transform();
    // The jump is immediate and gives the tween its starting scale, so it shrinks from 1.4 to 1.1.
    t.SetLocalScale({CLEAR_SCALE, CLEAR_SCALE, CLEAR_SCALE});
    engine::World::Current().tweens().Scale(t, CLEARED_SCALE, CLEAR_DURATION).SetEase(engine::Ease::InSine);
}
