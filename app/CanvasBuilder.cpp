#include "app/CanvasBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIButton.h"

using engine::GameObject;

CanvasBuilder::Place CanvasBuilder::Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

CanvasBuilder::Place CanvasBuilder::At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

GameObject* CanvasBuilder::Rect(const std::string& name, GameObject* parent, const Place& place) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetAnchors(place.anchorMin, place.anchorMax);
    rt->SetPivot(place.pivot);
    rt->SetSizeDelta(place.size);
    rt->SetAnchoredPosition(place.position);
    return g;
}

engine::Image* CanvasBuilder::Image(const std::string& name, GameObject* parent, const Place& place,
                                    engine::Color color) {
    auto* image = Rect(name, parent, place)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* CanvasBuilder::Label(const std::string& name, GameObject* parent, const Place& place,
                                   const std::string& text, float fontSize, engine::Color color,
                                   engine::Text::Alignment alignment) {
    auto* label = Rect(name, parent, place)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMaxSize(fontSize);
    label->SetResizeTextMinSize(fontSize * 0.4f);
    label->color = color;
    label->raycastTarget = false;
    return label;
}

Frameworks::UI::Utils::UIButton* CanvasBuilder::Button(const std::string& name, GameObject* parent, const Place& place,
                                                       engine::Color color, const std::string& label, float fontSize) {
    engine::Image* face = Image(name, parent, place, color);
    face->raycastTarget = true;
    GameObject& g = face->gameObject();
    Label(name + "Label", &g, Stretch(), label, fontSize, engine::Color::White());
    auto* button = g.AddComponent<Frameworks::UI::Utils::UIButton>();
    button->defaultBehaviour = Frameworks::UI::Utils::UIButton::UIButtonBehaviour::Scale;
    return button;
}
