#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A rank label with an ordinal suffix in superscript ("1<sup>st").
class Rank : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    // Ranks 1 to 10; any other value leaves the text as it is.
    void SetRank(int rank);
};
