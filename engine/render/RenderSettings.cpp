#include "engine/render/RenderSettings.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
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

bool RenderSettings::fog = false;
RenderSettings::FogMode RenderSettings::fogMode = RenderSettings::FogMode::ExponentialSquared;
Color RenderSettings::fogColor = DEFAULT_FOG_COLOR;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight = DEFAULT_AMBIENT;
Color RenderSettings::ambientSkyColor = DEFAULT_AMBIENT_SKY;
Color RenderSettings::ambientGroundColor = DEFAULT_AMBIENT_GROUND;
Vector3 RenderSettings::lightDirection = DEFAULT_LIGHT_DIRECTION;
Color RenderSettings::lightColor = DEFAULT_LIGHT_COLOR;
float RenderSettings::lightWrap = 0;
bool RenderSettings::sky = false;
Color RenderSettings::skyHorizonColor = DEFAULT_SKY_HORIZON;
Color RenderSettings::skyTopColor = DEFAULT_SKY_TOP;
bool RenderSettings::shadows = false;
Color RenderSettings::shadowColor = DEFAULT_SHADOW;
float RenderSettings::shadowPlaneHeight = 0;
float RenderSettings::shadowFadeHeight = DEFAULT_SHADOW_FADE;

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = DEFAULT_FOG_COLOR;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = DEFAULT_AMBIENT;
    ambientSkyColor = DEFAULT_AMBIENT_SKY;
    ambientGroundColor = DEFAULT_AMBIENT_GROUND;
    lightDirection = DEFAULT_LIGHT_DIRECTION;
    lightColor = DEFAULT_LIGHT_COLOR;
    lightWrap = 0;
    sky = false;
    skyHorizonColor = DEFAULT_SKY_HORIZON;
    skyTopColor = DEFAULT_SKY_TOP;
    shadows = false;
    shadowColor = DEFAULT_SHADOW;
    shadowPlaneHeight = 0;
    shadowFadeHeight = DEFAULT_SHADOW_FADE;
}

namespace {
// Defined next to the settings, so linking them links the reset too.
struct Registration {
    Registration() {
        StaticResets::Register(this, [](void*) { RenderSettings::Reset(); });
    }
    ~Registration() { StaticResets::Unregister(this); }
} registration;
} // namespace

} // namespace engine
