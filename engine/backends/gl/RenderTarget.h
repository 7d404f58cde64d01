#pragma once

namespace engine {

// A frame drawn apart from the window, at a size of its own (the render
// resolution), then scaled onto the window's framebuffer: a framebuffer
// object with an RGBA8 colour and a 24-bit depth renderbuffer. Storage is
// made on the first Bind and again only when the size changes. Needs a
// current context for Bind, Present and Destroy.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Whether the context can drop a framebuffer's contents
    // (glInvalidateFramebuffer: GLES 3, desktop GL 4.3); off by default.
    void SetCanInvalidate(bool can) { _canInvalidate = can; }
    // Directs drawing into a frame of width x height pixels; false (drawing
    // left on the window) when the driver refuses the storage.
    bool Bind(int width, int height);
    // Scales the frame onto the window's framebuffer of `width` x `height`
    // pixels, smoothly, and leaves the window's framebuffer bound. The depth
    // is dropped first where the context can: nothing reads it again.
    void Present(int width, int height);
    void Destroy();

    int width() const { return _width; }
    int height() const { return _height; }

private:
    unsigned int _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
    bool _complete = false;
    bool _canInvalidate = false;
};

} // namespace engine
