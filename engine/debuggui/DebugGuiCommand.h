#pragma once
#include <cstdint>
#include <string>
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One drawing command of the immediate-mode debug GUI, as recorded this frame.
struct DebugGuiCommand {
    enum class Kind : std::uint8_t { Label = 0, Button = 1, Texture = 2 };

    Kind kind = Kind::Label;
    // Screen pixels after the drawing matrix: x, y is the top-left corner,
    // with the origin at the top-left of the screen and y growing downward.
    Rect rect;
    // The GUI colour at the time of the call: text colour, or the texture's tint.
    Color color = Color::White();
    // Label and button text (UTF-8); empty for textures.
    std::string text;
    // Text height in screen pixels: the GUI font size times the matrix's vertical scale.
    float fontSize = 0;
    // The drawn texture of a Texture command; reads null once the texture is gone.
    Ref<const Texture2D> texture;
    // Buttons: this frame's release of the primary pointer landed on it.
    bool clicked = false;
};

} // namespace engine
