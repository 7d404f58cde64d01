/*
 * Rebuilds the row of signs from the prefab on each Reset.
 */
#include "game/screens/AreaIndicator.h"
#include "engine/core/World.h"

void AreaIndicator::Reset(int areaCount) {
    // Signs already destroyed elsewhere give null and are skipped.
    for (const auto& sign : areaSigns)
        if (AreaSign* s = sign.Get()) engine::Destroy(&s->gameObject());
    areaSigns.clear();
    const AreaSign& prefab = *areaSignPrefab;
    for (int i = 0; i < areaCount; ++i) {
        AreaSign* sign = engine::Instantiate(prefab, &gameObject());
        sign->SetNumber(i + 1);
        areaSigns.emplace_back(sign);
        // Four areas give 0, 200, 400, 600; one area would divide by zero.
        const float x = areaCount > 1 ? static_cast<float>(i) * (SPAN / static_cast<float>(areaCount - 1)) : 0.0f;
        sign->rectTransform->SetAnchoredPositionX(x);
    }
    fill->SetFillAmount(0);
}
