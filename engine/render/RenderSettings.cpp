#include "engine/render/RenderSettings.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
constexpr Color DEFAULT_FOG_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr Color DEFAULT_AMBIENT{0.2f, 0.2f, 0.2f, 1};
} // namespace

bool RenderSettings::fog = false;
RenderSettings::FogMode RenderSettings::fogMode = RenderSettings::FogMode::ExponentialSquared;
Color RenderSettings::fogColor = DEFAULT_FOG_COLOR;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientLight = DEFAULT_AMBIENT;

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = DEFAULT_FOG_COLOR;
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = DEFAULT_AMBIENT;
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
