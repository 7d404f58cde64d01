#pragma once

namespace engine {

// The native size of the page's drawing buffer: the canvas's CSS size times
// the device pixel ratio, capped, so a very dense screen does not cost more
// pixels than it shows. (The resolution the graphics quality asks for is
// taken against it by FrameResolution.) Plain arithmetic, testable without a
// browser.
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
};

} // namespace engine
