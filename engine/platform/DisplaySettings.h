#pragma once
#include <cstdint>
#include <optional>

namespace engine {

// The screen resolution the game asks for. The window backend reads the
// request (and notices a new one by its generation) and renders at that
// size; headless, the request is only recorded.
class DisplaySettings {
public:
    static constexpr int MAX_SIZE = 16384;

    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = true;
        // 0: whatever the display offers.
        int preferredRefreshRate = 0;
    };

    // Records the request; false with nothing changed for a width or height outside 1..MAX_SIZE.
    // A negative refresh rate is taken as 0.
    bool SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
    // The latest accepted request; none before the first.
    const std::optional<Resolution>& Requested() const { return _requested; }
    // Raised by every accepted request.
    std::uint32_t Generation() const { return _generation; }

private:
    std::optional<Resolution> _requested;
    std::uint32_t _generation = 0;
};

} // namespace engine
