/*
 * Holds the storage and defaults of the process-wide drawing settings. One macro list is expanded
 * twice, first into the static member definitions and then into the assignments in Reset, so the
 * starting values and the reset values cannot drift apart. A static object at the end hooks Reset
 * into StaticResets. A new setting needs its declaration in the class and one row in the list.
 */
#include "engine/render/RenderSettings.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
// Colours and vectors get named constants because braces do not protect commas in a macro
// argument: a braced value written in the list would be split into several arguments.
constexpr Color DEFAULT_FOG_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr Color DEFAULT_AMBIENT{0.2f, 0.2f, 0.2f, 1};
constexpr Color DEFAULT_AMBIENT_SKY{0.52f, 0.54f, 0.58f, 1};
constexpr Color DEFAULT_AMBIENT_GROUND{0.30f, 0.30f, 0.30f, 1};
// From behind the viewer's left shoulder, high up.
constexpr Vector3 DEFAULT_LIGHT_DIRECTION{0.45f, -0.80f, 0.40f};
constexpr Color DEFAULT_LIGHT_COLOR{0.58f, 0.56f, 0.52f, 1};
constexpr Color DEFAULT_SKY_HORIZON{0.80f, 0.90f, 1.0f, 1};
constexpr Color DEFAULT_SKY_TOP{0.40f, 0.62f, 0.95f, 1};
constexpr Color DEFAULT_SHADOW{0, 0, 0, 0.4f};
constexpr float DEFAULT_SHADOW_FADE = 4;
} // namespace

// Each setting and its default, once: the definitions and Reset both come from this list.
#define KNIFELINE_RENDER_SETTINGS(X)                                                 \
    X(bool, fog, false)                                                              \
    X(RenderSettings::FogMode, fogMode, RenderSettings::FogMode::ExponentialSquared) \
    X(Color, fogColor, DEFAULT_FOG_COLOR)                                            \
    X(float, fogDensity, 0.01f)                                                      \
    X(float, fogStartDistance, 0)                                                    \
    X(float, fogEndDistance, 300)                                                    \
    X(Color, ambientLight, DEFAULT_AMBIENT)                                          \
    X(Color, ambientSkyColor, DEFAULT_AMBIENT_SKY)                                   \
    X(Color, ambientGroundColor, DEFAULT_AMBIENT_GROUND)                             \
    X(Vector3, lightDirection, DEFAULT_LIGHT_DIRECTION)                              \
    X(Color, lightColor, DEFAULT_LIGHT_COLOR)                                        \
    X(float, lightWrap, 0)                                                           \
    X(bool, sky, false)                                                              \
    X(Color, skyHorizonColor, DEFAULT_SKY_HORIZON)                                   \
    X(Color, skyTopColor, DEFAULT_SKY_TOP)                                           \
    X(bool, shadows, false)                                                          \
    X(Color, shadowColor, DEFAULT_SHADOW)                                            \
    X(float, shadowPlaneHeight, 0)                                                   \
    X(float, shadowFadeHeight, DEFAULT_SHADOW_FADE)

// The row for fogDensity becomes `float RenderSettings::fogDensity = 0.01f;`. The type stands
// outside the class scope here, which is why the list spells out RenderSettings::FogMode in full.
#define KNIFELINE_DEFINE_SETTING(type, name, value) type RenderSettings::name = value;
KNIFELINE_RENDER_SETTINGS(KNIFELINE_DEFINE_SETTING)
#undef KNIFELINE_DEFINE_SETTING

void RenderSettings::Reset() {
// The same row now becomes `fogDensity = 0.01f;`, a plain assignment to the member; the type goes
// unused.
#define KNIFELINE_RESET_SETTING(type, name, value) name = value;
    KNIFELINE_RENDER_SETTINGS(KNIFELINE_RESET_SETTING)
#undef KNIFELINE_RESET_SETTING
}
#undef KNIFELINE_RENDER_SETTINGS

namespace {
// Defined next to the settings, so linking them links the reset too.
struct Registration {
    // Runs during static initialisation, so nobody has to call it. The object's address is only
    // the key for the entry; the callback ignores its argument.
    Registration() {
        StaticResets::Register(this, [](void*) { RenderSettings::Reset(); });
    }
    // Removes the entry under the same key when static objects are destroyed at exit.
    ~Registration() { StaticResets::Unregister(this); }
} registration;
} // namespace

} // namespace engine
