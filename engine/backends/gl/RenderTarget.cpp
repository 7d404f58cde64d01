/*
 * Bind directs drawing into an offscreen framebuffer and Present copies its colour to framebuffer
 * 0, so a frame is drawn between the two calls. Both depend on _complete, which Bind sets from the
 * driver's check and Destroy clears, so Present does nothing after a refused or destroyed target.
 */
#include "engine/backends/gl/RenderTarget.h"
#include "engine/backends/gl/GlApi.h"

namespace engine {

bool RenderTarget::Bind(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // A refused size is remembered as well, so later calls with it return false without building
    // the storage again.
    if (_framebuffer == 0 || width != _width || height != _height) {
        Destroy();
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _complete ? _framebuffer : 0);
    return _complete;
}

void RenderTarget::Present(int width, int height) {
    if (!_complete) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    if (_canInvalidate) {
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &depth);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test clips blits too, so one left on would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // Linear filtering is allowed for colour alone; a depth bit in this mask would make a scaled
    // blit an error.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void RenderTarget::Destroy() {
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    if (_color != 0) glDeleteRenderbuffers(1, &_color);
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _width = _height = 0;
    _complete = false;
}

} // namespace engine
