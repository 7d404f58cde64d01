#include "engine/backends/web/CanvasResolution.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int Pixels(double value) {
    if (!std::isfinite(value) || value < 1) return 1;
    // Beyond any drawing buffer a browser allows; keeps the conversion defined.
    return static_cast<int>(std::lround(std::min(value, 65536.0)));
}

} // namespace

CanvasResolution::Size CanvasResolution::Native(double cssWidth, double cssHeight, double devicePixelRatio) {
    const double ratio =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? std::min(devicePixelRatio, MAX_PIXEL_RATIO) : 1.0;
    return {Pixels(cssWidth * ratio), Pixels(cssHeight * ratio)};
}

} // namespace engine
