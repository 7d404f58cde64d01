/*
 * Builds canvas objects in layers: Rect makes the placed object, Image and Label each add one
 * component to such a rect, and Button joins an image, a label and a click component. Each call
 * returns what it added, so the caller can go on setting it up.
 */
#include "app/CanvasBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIButton.h"

using engine::GameObject;

GameObject* CanvasBuilder::Rect(const std::string& name, GameObject* parent, const Place& place) {
    return place.CreateRect(name, parent);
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
    // Best fit only shrinks the text: a label asked for at 50 may drop to 20 (0.4 of it) to fit
    // its rect, but never grows past 50.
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
    // Image turns pointer hits off, so the face has to turn them on again. The label on top leaves
    // them off, so a press on the text reaches the face.
    face->raycastTarget = true;
    GameObject& g = face->gameObject();
    Label(name + "Label", &g, Stretch(), label, fontSize, engine::Color::White());
    auto* button = g.AddComponent<Frameworks::UI::Utils::UIButton>();
    button->defaultBehaviour = Frameworks::UI::Utils::UIButton::UIButtonBehaviour::Scale;
    return button;
}
