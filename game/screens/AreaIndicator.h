#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/screens/AreaSign.h"

// A row of numbered area signs spread over SPAN units, with a fill bar of
// progress. Owns the signs it makes; the next Reset destroys them.
class AreaIndicator : public engine::Behaviour {
public:
    static constexpr float SPAN = 600;

    // Template of one sign.
    engine::Ref<AreaSign> areaSignPrefab;
    // Built by Reset.
    std::vector<engine::Ref<AreaSign>> areaSigns;
    // Drawn by fill amount.
    engine::Ref<engine::Image> fill;

    // The fill amount, 0 to 1.
    float progress() const { return fill->fillAmount(); }
    void SetProgress(float value) { fill->SetFillAmount(value); }

    // Destroys the old signs, makes areaCount new ones numbered from 1 and
    // spread evenly from x 0 to SPAN (a lone sign sits at 0), and empties the fill.
    void Reset(int areaCount);
};
