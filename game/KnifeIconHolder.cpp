/*
 * Builds a fixed row of icons at creation, then shows a new stock by switching them on and off.
 * Without a template the row stays empty and SetKnifeCount only records the number.
 */
#include "game/KnifeIconHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/KnifeIcon.h"

void KnifeIconHolder::OnCreate() {
    knifeIcons.clear();
    knifeIcons.reserve(ICON_COUNT);
    KnifeIcon* prefab = knifeIconPrefab.Get();
    if (!prefab) return;
    const engine::Vector3 first = prefab->transform().localPosition();
    for (int i = 0; i < ICON_COUNT; ++i) {
        KnifeIcon* icon = engine::Instantiate(*prefab, &gameObject());
        // With a spacing of 40 on x, icon 0 sits on the template's position and icon 3 sits 120
        // further along.
        icon->transform().SetLocalPosition(first + iconSpacing * static_cast<float>(i));
        knifeIcons.emplace_back(icon);
    }
}

void KnifeIconHolder::SetKnifeCount(int count) {
    _knifeCount = count;
    for (std::size_t i = 0; i < knifeIcons.size(); ++i)
        if (KnifeIcon* icon = knifeIcons[i].Get()) icon->gameObject().SetActive(static_cast<int>(i) < count);
}
