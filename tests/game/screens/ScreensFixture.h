#pragma once
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "support/CanvasFixture.h"
#include "engine/core/Trace.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIComponent.h"

// CanvasFixture plus the pieces of the game's screens: a canvas, screens
// with their canvas group, texts, buttons, clicks through the canvas
// pointer, and the trace captured.
class ScreensFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        engine::Trace::SetCapture(true);
        canvas = MakeCanvas();
    }

    // An active screen object (alpha 1) with the component's canvasGroup set.
    template <class T>
    T* MakeScreen(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = MakeRect(name, parent ? parent : canvas, Stretch());
        g->SetActive(false);
        auto* group = g->AddComponent<engine::CanvasGroup>();
        T* screen = g->AddComponent<T>();
        screen->canvasGroup = group;
        return screen;
    }
    engine::Text* MakeText(const std::string& name, engine::GameObject* parent) {
        return MakeRect(name, parent, Centered({400, 100}))->AddComponent<engine::Text>();
    }
    Frameworks::UI::Utils::UIButton* MakeButton(const std::string& name, engine::GameObject* parent,
                                                engine::Vector2 position = {}) {
        return MakeImage(name, parent, Centered({300, 150}, position))->AddComponent<Frameworks::UI::Utils::UIButton>();
    }
    // Presses and releases at the centre of the button's rect on the screen.
    void Click(const Frameworks::UI::Utils::UIButton& button) {
        const engine::Vector2 p = button.GetComponent<engine::RectTransform>()->screenCenter();
        Push(engine::InputEvent::Type::Down, p);
        Frames(1);
        Push(engine::InputEvent::Type::Up, p);
        Frames(1);
    }
    void Push(engine::InputEvent::Type type, engine::Vector2 p = {}) { PushPointer(type, p.x, p.y); }
    // The trace records of one kind, in order.
    static std::vector<nlohmann::json> Records(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& r : engine::Trace::Captured())
            if (r.value("kind", "") == kind) out.push_back(r);
        return out;
    }

    engine::GameObject* canvas = nullptr;
};
