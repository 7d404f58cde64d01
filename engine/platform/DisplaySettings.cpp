/*
 * Validates and stores resolution requests.
 */
#include "engine/platform/DisplaySettings.h"

namespace engine {

bool DisplaySettings::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) return false;
    _requested = Resolution{width, height, fullScreen, preferredRefreshRate < 0 ? 0 : preferredRefreshRate};
    // Raised even for an identical request, so repeating one also counts as new.
    ++_generation;
    return true;
}

} // namespace engine
