#pragma once
// The OpenGL API the renderer is written against: OpenGL 3.3 core or ES 3
// through libepoxy on the desktop, WebGL 2 (ES 3.0) through emscripten's
// GLES 3 headers in the browser. Renderer code includes this, never a GL
// header of its own, so it compiles for both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
