#pragma once

namespace engine {

// What the GL backend did in its last frame.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int worldQuads = 0;
    int canvasQuads = 0;
    int cameras = 0;

    void Reset() { *this = {}; }
};

} // namespace engine
