#pragma once
#include <string>
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}
namespace Frameworks::UI::Utils {
class UIButton;
}

// Small factories for canvas objects made by code: rects placed by anchors,
// plain images, texts and labelled buttons. Units are canvas units of the
// 1080 x 2340 reference layout. Decorations never catch pointer hits; only
// buttons and the input blocker do.
class CanvasBuilder {
public:
    CanvasBuilder() = delete;

    using Place = engine::RectPlacement;
    // The whole of the parent.
    static Place Stretch() { return Place::Stretch(); }
    // A rect of `size` anchored at one point of the parent (0..1 on each axis).
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return Place::At(anchor, position, size);
    }

    static engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, const Place& place);
    // A plain colour image that lets pointer hits through.
    static engine::Image* Image(const std::string& name, engine::GameObject* parent, const Place& place,
                                engine::Color color);
    // A centred text that lets pointer hits through, sized down to fit its rect.
    static engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& place,
                               const std::string& text, float fontSize, engine::Color color,
                               engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
    // A coloured button that scales on click, with a centred label "<name>Label".
    static Frameworks::UI::Utils::UIButton* Button(const std::string& name, engine::GameObject* parent,
                                                   const Place& place, engine::Color color, const std::string& label,
                                                   float fontSize);
};
