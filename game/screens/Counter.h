#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

// A three-two-one-go count-down of four images that pop in and out.
class Counter : public engine::Behaviour {
public:
    // Every pop in (to scale 1) and out (to 0) takes this long, default ease.
    static constexpr float POP_DURATION = 0.1f;

    engine::Ref<engine::RectTransform> three;
    engine::Ref<engine::RectTransform> two;
    engine::Ref<engine::RectTransform> one;
    engine::Ref<engine::RectTransform> go;
    // Notified as "go" pops in.
    engine::Event<> OnCountFinished;
    // Seconds each image stays; scaled game time.
    float interval = 0.5f;

    // The count-down; the caller starts it on a component (StartRoutine).
    // With the default interval OnCountFinished fires 1.8 s after the start
    // and the routine ends at 2.3 s. It ends early if the counter is destroyed.
    engine::Routine PlayCount();

    // Shrinks the four images to nothing.
    void OnCreate() override;

private:
    static engine::Routine Count(engine::Ref<Counter> self);
    // three, two, one for steps 0, 1, 2.
    engine::RectTransform& Digit(int step) const;
    void Pop(engine::RectTransform& image, float scale) const;
};
