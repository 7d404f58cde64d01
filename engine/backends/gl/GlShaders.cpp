#include "engine/backends/gl/GlShaders.h"

namespace engine {

namespace {

// Shared by the scene's vertex shaders: fog by distance from the camera, worked out per
// corner (the meshes' long edges are split, so it stays close to its per-pixel value).
#define KL_FOG_FUNCTION                                                                     \
    "uniform vec4 uFogColor;\n"                                                             \
    "uniform vec4 uFog;\n" /* mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end */ \
    "uniform vec3 uCameraPos;\n"                                                            \
    "float FogFactor(vec3 world) {\n"                                                       \
    "    if (uFog.x < 0.5) return 1.0;\n"                                                   \
    "    float d = length(world - uCameraPos);\n"                                           \
    "    float f;\n"                                                                        \
    "    if (uFog.x < 1.5) f = (uFog.w - d) / max(uFog.w - uFog.z, 1e-4);\n"                \
    "    else if (uFog.x < 2.5) f = exp(-uFog.y * d);\n"                                    \
    "    else { float e = uFog.y * d; f = exp(-e * e); }\n"                                 \
    "    return clamp(f, 0.0, 1.0);\n"                                                      \
    "}\n"                                                                                   \
    "vec3 ApplyFog(vec3 color, float fog) { return mix(uFogColor.rgb, color, fog); }\n"

} // namespace

const char* const GlShaders::MESH_VERTEX =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec4 aColor;\n"
    "layout(location = 2) in vec4 iRow0;\n"
    "layout(location = 3) in vec4 iRow1;\n"
    "layout(location = 4) in vec4 iRow2;\n"
    "layout(location = 5) in vec4 iTint;\n"
    "layout(location = 6) in vec3 aNormal;\n" // the face's, outward
    "layout(location = 7) in vec4 iChecker;\n" // second colour, square size (0: none)
    "uniform mat4 uViewProjection;\n"
    "uniform vec3 uLightDirection;\n" // towards the light
    "uniform vec3 uLightColor;\n"
    "uniform float uLightWrap;\n"
    "uniform vec3 uAmbient;\n"
    "uniform vec3 uSkyLight;\n"
    "uniform vec3 uGroundLight;\n"
    "out vec4 vColor;\n"
    "out vec4 vChecker;\n"
    "out vec2 vSquare;\n" KL_FOG_FUNCTION
    "void main() {\n"
    "    vec4 p = vec4(aPosition, 1.0);\n"
    "    vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));\n"
    // The cofactors of the model's linear part carry a face normal into the
    // world under any scale, and turn it towards the viewer under a mirroring one.
    "    vec3 r0 = iRow0.xyz, r1 = iRow1.xyz, r2 = iRow2.xyz;\n"
    "    vec3 n = vec3(dot(cross(r1, r2), aNormal), dot(cross(r2, r0), aNormal), dot(cross(r0, r1), aNormal));\n"
    "    n *= inversesqrt(max(dot(n, n), 1e-30));\n"
    // Wrapped round past the lit side's edge, so faces turn away from the light softly.
    "    float direct = max((dot(n, uLightDirection) + uLightWrap) / (1.0 + uLightWrap), 0.0);\n"
    // Light from the sky above and the ground below keeps faces turned away friendly, not black.
    "    vec3 light = uAmbient + mix(uGroundLight, uSkyLight, 0.5 + 0.5 * n.y) + uLightColor * direct;\n"
    // The tint paints the main surface (alpha 1) and leaves details alone; white shows the mesh's own colours.
    "    bool plain = all(greaterThanEqual(iTint.rgb, vec3(0.999)));\n"
    "    vec3 color = plain ? aColor.rgb : mix(aColor.rgb, iTint.rgb, aColor.a);\n"
    "    float fog = FogFactor(world);\n"
    "    vColor = vec4(ApplyFog(color * light, fog), iTint.a);\n"
    // Checks across the world's x and z: the second colour, lit and fogged alike, on every other square.
    "    bool checked = iChecker.w > 0.0;\n"
    "    vChecker = checked ? vec4(ApplyFog(iChecker.rgb * light, fog), iTint.a) : vColor;\n"
    "    vSquare = checked ? world.xz / iChecker.w : vec2(0.0);\n"
    "    gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

const char* const GlShaders::MESH_FRAGMENT =
    "in vec4 vColor;\n"
    "in vec4 vChecker;\n"
    "in vec2 vSquare;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec2 square = floor(vSquare);\n"
    "    fragColor = fract((square.x + square.y) * 0.5) >= 0.5 ? vChecker : vColor;\n"
    "}\n";

const char* const GlShaders::WORLD_VERTEX =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec2 aShape;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in float aEdge;\n"
    "uniform mat4 uViewProjection;\n"
    "out vec2 vShape;\n"
    "out vec4 vColor;\n"
    "out float vEdge;\n" KL_FOG_FUNCTION
    "void main() {\n"
    "    vShape = aShape;\n"
    "    vEdge = aEdge;\n"
    "    vColor = vec4(ApplyFog(aColor.rgb, FogFactor(aPosition)), aColor.a);\n"
    "    gl_Position = uViewProjection * vec4(aPosition, 1.0);\n"
    "}\n";

const char* const GlShaders::WORLD_FRAGMENT =
    "in vec2 vShape;\n"
    "in vec4 vColor;\n"
    "in float vEdge;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float d = dot(vShape, vShape);\n"
    "    float a = vColor.a * (1.0 - smoothstep(vEdge, 1.0, d));\n"
    "    if (a <= 0.003) discard;\n"
    "    fragColor = vec4(vColor.rgb, a);\n"
    "}\n";

const char* const GlShaders::SKY_VERTEX =
    "layout(location = 0) in vec2 aPosition;\n"
    "uniform vec3 uRayCentre;\n"
    "uniform vec3 uRayRight;\n"
    "uniform vec3 uRayUp;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "    vRay = uRayCentre + aPosition.x * uRayRight + aPosition.y * uRayUp;\n"
    // At the far plane: behind everything drawn.
    "    gl_Position = vec4(aPosition, 1.0, 1.0);\n"
    "}\n";

const char* const GlShaders::SKY_FRAGMENT =
    "in vec3 vRay;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uTop;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    // The ray is never shorter than its height, so only the sign needs a bound.
    "    float up = max(vRay.y, 0.0) * inversesqrt(dot(vRay, vRay));\n"
    // Pale over a band above the horizon, deepening quickly higher up.
    "    fragColor = vec4(mix(uHorizon, uTop, sqrt(up)), 1.0);\n"
    "}\n";

const char* const GlShaders::CANVAS_VERTEX =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aMode;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "flat out vec2 vMode;\n"
    "void main() {\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "    vMode = aMode;\n"
    "    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char* const GlShaders::CANVAS_FRAGMENT =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "flat in vec2 vMode;\n"
    "uniform sampler2DArray uGlyphs;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    float a = vColor.a;\n"
    "    if (vMode.x > 1.5) {\n"
    "        float d = length(vUv);\n"
    "        float edge = max(fwidth(d), 1e-4);\n"
    "        a *= 1.0 - smoothstep(1.0 - edge, 1.0, d);\n"
    "    } else if (vMode.x > 0.5) {\n"
    "        a *= texture(uGlyphs, vec3(vUv, vMode.y)).r;\n"
    "    }\n"
    "    if (a <= 0.002) discard;\n"
    "    fragColor = vec4(vColor.rgb, a);\n"
    "}\n";

#undef KL_FOG_FUNCTION

} // namespace engine
