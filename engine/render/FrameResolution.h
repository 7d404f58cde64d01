#pragma once
#include <cstdint>
#include "engine/platform/DisplaySettings.h"

namespace engine {

// The size of the frame the game draws, in pixels, for a window or canvas
// whose drawable is the given size: the drawable itself until a screen
// resolution is asked for (DisplaySettings), then the size asked for, which
// the backend scales to the drawable. A request is taken against the
// drawable of the moment it is first seen; when the drawable changes later
// (a resized window or canvas), the frame keeps the same fraction of it on
// each axis. The backend calls Update once a frame, before drawing.
class FrameResolution {
public:
    // Takes a request new since the last call (told by its generation; new
    // settings without one bring back the drawable's size) and works out the
    // frame for the drawable; a drawable below 1 pixel counts as 1. The frame
    // stays within 1..maxSize on each axis.
    void Update(const DisplaySettings& settings, int drawableWidth, int drawableHeight,
                int maxSize = DisplaySettings::MAX_SIZE);

    int width() const { return _width; }
    int height() const { return _height; }
    // Whether the frame differs from the drawable, so it must be drawn apart and scaled.
    bool scaled() const { return _width != _drawableWidth || _height != _drawableHeight; }
    // The refresh rate the latest request prefers; 0 before any or when it has none.
    int refreshRate() const { return _refreshRate; }
    // Raised whenever a new request has been taken.
    std::uint32_t requests() const { return _requests; }

private:
    const DisplaySettings* _settings = nullptr;
    std::uint32_t _generation = 0;
    std::uint32_t _requests = 0;
    bool _requested = false;
    int _askedWidth = 0, _askedHeight = 0;
    int _referenceWidth = 1, _referenceHeight = 1;
    int _drawableWidth = 1, _drawableHeight = 1;
    int _width = 1, _height = 1;
    int _refreshRate = 0;
};

} // namespace engine
