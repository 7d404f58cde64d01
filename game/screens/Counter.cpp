/*
 * Runs the count-down as a coroutine that pops each image in, waits, and pops it out. It holds the
 * counter by handle and fetches it again after a wait.
 */
#include "game/screens/Counter.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/screens/ScreenSound.h"

void Counter::OnCreate() {
    for (auto* image : {&three, &two, &one, &go}) (*image)->transform().SetLocalScale({0, 0, 0});
}

void Counter::Pop(engine::RectTransform& image, float scale) const {
    engine::World::Current().tweens().Scale(image.transform(), scale, POP_DURATION);
}

// Any step other than 0 or 1 gives the last digit.
engine::RectTransform& Counter::Digit(int step) const { return step == 0 ? *three : step == 1 ? *two : *one; }

engine::Routine Counter::PlayCount() { return Count(engine::Ref<Counter>(this)); }

// Works through a handle, since the routine may run on another component and
// outlive the counter.
engine::Routine Counter::Count(engine::Ref<Counter> self) {
    // Each step takes 0.5 + 0.1 s by default, so three steps end at 1.8 s.
    for (int step = 0; step < 3; ++step) {
        Counter* c = self.Get();
        if (!c) co_return;
        ScreenSound::Play("Count", 0.9f, 0.9f);
        c->Pop(c->Digit(step), 1);
        co_await engine::WaitForSeconds{c->interval};
        if (!(c = self.Get())) co_return;
        c->Pop(c->Digit(step), 0);
        // Lets the digit finish shrinking before the next appears.
        co_await engine::WaitForSeconds{POP_DURATION};
    }
    Counter* c = self.Get();
    if (!c) co_return;
    ScreenSound::Play("Count", 1.1f, 1.1f);
    c->Pop(*c->go, 1);
    if (c->OnCountFinished.HasSubscribers()) c->OnCountFinished.Invoke();
    // A subscriber may have destroyed the counter during Invoke.
    if (!(c = self.Get())) co_return;
    co_await engine::WaitForSeconds{c->interval};
    if (!(c = self.Get())) co_return;
    // Not waited for: this shrink is still running when the routine ends.
    c->Pop(*c->go, 0);
}
