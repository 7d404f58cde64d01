#pragma once
#include "engine/core/Ref.h"
#include "game/screens/Counter.h"
#include "game/screens/LevelTag.h"
#include "game/screens/Rank.h"
#include "game/screens/Tutorial.h"
#include "framework/ui/UIComponent.h"

// The play screen: the level tag, the gesture hint, the count-down and the
// rank; shows and hides at once.
class PlayUI : public Frameworks::UI::Components::UIComponent {
public:
    engine::Ref<LevelTag> levelTag;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<Counter> counter;
    engine::Ref<Rank> rank;

    // Does nothing.
    void Reset() override;
    void Show() override;
    void Hide() override;
};
