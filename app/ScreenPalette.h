#pragma once
#include "engine/math/Color.h"

// The screens' bright, friendly palette, shared by every screen builder.
struct ScreenPalette {
    static constexpr engine::Color WHITE{1, 1, 1, 1};
    static constexpr engine::Color INK{0.16f, 0.18f, 0.32f, 1};
    static constexpr engine::Color TEAL{0.1f, 0.72f, 0.82f, 1};
    static constexpr engine::Color SUN{1, 0.69f, 0.12f, 1};
    static constexpr engine::Color LEAF{0.3f, 0.8f, 0.36f, 1};
    static constexpr engine::Color CORAL{0.98f, 0.38f, 0.35f, 1};
    static constexpr engine::Color PINK{1, 0.45f, 0.7f, 1};
    static constexpr engine::Color SKY{0.35f, 0.6f, 1, 1};
    // The shade laid over the game under a panel.
    static constexpr engine::Color DIM{0.05f, 0.06f, 0.15f, 0.55f};
    static constexpr engine::Color SKIN{1, 0.87f, 0.72f, 1};
};
