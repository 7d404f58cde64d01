#pragma once

namespace engine {

// The size of the page's drawing buffer: the canvas's CSS size times the
// device pixel ratio (capped, so a very dense screen does not cost more
// pixels than it shows), times the render scale the graphics quality asks
// for. Plain arithmetic, testable without a browser.
class CanvasResolution {
public:
    // Denser screens than this are drawn at this ratio and scaled up by the browser.
    static constexpr double MAX_PIXEL_RATIO = 3.0;

    struct Size {
        int width = 1;
        int height = 1;
        bool operator==(const Size&) const = default;
    };

    // The native drawing size: CSS size times min(ratio, MAX_PIXEL_RATIO), rounded, at least 1 x 1.
    // A ratio that is not a positive number counts as 1.
    static Size Native(double cssWidth, double cssHeight, double devicePixelRatio);
    // The scale a requested resolution height means for a native height: requested / native,
    // never above 1 (the resolution is never raised) and never 0.
    static double ScaleFor(int requestedHeight, int nativeHeight);
    // The native size times the scale, rounded, at least 1 x 1.
    static Size Scaled(Size native, double scale);
};

} // namespace engine
