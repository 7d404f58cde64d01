#pragma once
#include <string>
#include <vector>
#include "support/CanvasFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIComponent.h"

// A screen that counts its creation steps and records its Reset calls.
class CountingScreen : public Frameworks::UI::Components::UIComponent {
public:
    int creations = 0;
    int hides = 0;
    std::vector<std::string>* resets = nullptr;
    void OnCreate() override { ++creations; }
    void Reset() override {
        if (resets) resets->push_back(gameObject().name);
    }
    void Hide() override { ++hides; }
};

// CanvasFixture plus screens: an object with a canvas group and a component
// whose canvasGroup points at it, inactive at alpha 0 unless asked otherwise.
class ScreenFixture : public CanvasFixture {
protected:
    template <class T = CountingScreen>
    T* MakeScreen(const std::string& name, engine::GameObject* parent = nullptr, bool shown = false) {
        engine::GameObject* g = engine::GameObject::Create(name, parent);
        if (!shown) g->SetActive(false);
        g->AddComponent<engine::RectTransform>();
        auto* group = g->AddComponent<engine::CanvasGroup>();
        group->alpha = shown ? 1.0f : 0.0f;
        T* screen = g->AddComponent<T>();
        screen->canvasGroup = group;
        return screen;
    }
};
