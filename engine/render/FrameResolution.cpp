/*
 * Works out the frame size from the drawable and the latest request. Update stores the clamped
 * drawable, then takes a request if the settings object or its generation changed, then sizes the
 * frame. A new request uses the drawable just stored as its reference, so that store must come
 * first.
 */
#include "engine/render/FrameResolution.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// `asked` pixels of `reference`, carried over to `now` pixels, within 1..maxSize.
int Carry(int asked, int reference, int now, int maxSize) {
    // Asking for 1280 on a 1920 wide drawable that later shrinks to 960 gives 1280 * 960 / 1920 =
    // 640. Working in double keeps the product from overflowing int.
    const double scaled = reference == now ? asked : std::round(static_cast<double>(asked) * now / reference);
    return static_cast<int>(std::clamp(scaled, 1.0, static_cast<double>(std::max(1, maxSize))));
}

} // namespace

void FrameResolution::Update(const DisplaySettings& settings, int drawableWidth, int drawableHeight, int maxSize) {
    _drawableWidth = std::max(1, drawableWidth);
    _drawableHeight = std::max(1, drawableHeight);
    // Replaced settings (a reset) count from a generation of their own.
    if (&settings != _settings || settings.Generation() != _generation) {
        _settings = &settings;
        _generation = settings.Generation();
        _requested = false;
        _refreshRate = 0;
        if (const auto& asked = settings.Requested()) {
            _requested = true;
            ++_requests;
            _askedWidth = asked->width;
            _askedHeight = asked->height;
            _referenceWidth = _drawableWidth;
            _referenceHeight = _drawableHeight;
            _refreshRate = asked->preferredRefreshRate;
        }
    }
    if (!_requested) {
        _width = std::min(_drawableWidth, std::max(1, maxSize));
        _height = std::min(_drawableHeight, std::max(1, maxSize));
        return;
    }
    _width = Carry(_askedWidth, _referenceWidth, _drawableWidth, maxSize);
    _height = Carry(_askedHeight, _referenceHeight, _drawableHeight, maxSize);
}

} // namespace engine
