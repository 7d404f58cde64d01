#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/GameBehaviour.h"

class KnifeIcon;

// The row of icons for the knives left in the stock: ten copies of the icon
// template made at creation, the first `knifeCount` of them shown.
class KnifeIconHolder : public GameBehaviour {
public:
    static constexpr int ICON_COUNT = 10;

    engine::Ref<KnifeIcon> knifeIconPrefab;
    std::vector<engine::Ref<KnifeIcon>> knifeIcons;
    // Layout: icon i sits at the template's local position + i x iconSpacing.
    engine::Vector3 iconSpacing;

    // The count last written (the property is write-only in use; kept for inspection).
    int knifeCount() const { return _knifeCount; }
    // Shows icon i exactly when i < count: at most ten, none for 0 or less.
    void SetKnifeCount(int count);

    void OnCreate() override;

private:
    int _knifeCount = 0;
};
