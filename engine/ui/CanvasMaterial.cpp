/*
 * Tints a canvas colour in hue, saturation and brightness. Apply reads three material floats,
 * takes the colour to Hsb, changes each part and converts back. Neutral values skip the round
 * trip.
 */
#include "engine/ui/CanvasMaterial.h"
#include <algorithm>
#include <cmath>
#include "engine/render/Material.h"

namespace engine {

namespace {

struct Hsb {
    float h, s, b; // hue in turns 0..1
};

Hsb ToHsb(Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    Hsb out{0, high > 0 ? range / high : 0, high};
    if (range <= 0) return out;
    // Red, green and blue sit at 0, 2 and 4 on a six-step wheel. {1, 0, 0.5} gives -0.5, then
    // -0.083, and the wrap below makes it 0.917.
    if (high == c.r)
        out.h = (c.g - c.b) / range;
    else if (high == c.g)
        out.h = 2 + (c.b - c.r) / range;
    else
        out.h = 4 + (c.r - c.g) / range;
    out.h /= 6;
    if (out.h < 0) out.h += 1;
    return out;
}

Color FromHsb(Hsb v, float alpha) {
    // A colour that is not a number has no hue to turn.
    const float h = std::isfinite(v.h) ? (v.h - std::floor(v.h)) * 6 : 0;
    // A tiny negative hue can round to a full turn, making h 6. Held in sector 5, f is 1 and q
    // equals p, which is the same colour as hue 0.
    const int sector = std::min(5, static_cast<int>(h));
    const float f = h - static_cast<float>(sector);
    const float p = v.b * (1 - v.s), q = v.b * (1 - v.s * f), t = v.b * (1 - v.s * (1 - f));
    switch (sector) {
    case 0: return {v.b, t, p, alpha};
    case 1: return {q, v.b, p, alpha};
    case 2: return {p, v.b, t, alpha};
    case 3: return {p, q, v.b, alpha};
    case 4: return {t, p, v.b, alpha};
    default: return {v.b, p, q, alpha};
    }
}

float Property(const Material& m, const char* name, float fallback) {
    if (!m.HasFloat(name)) return fallback;
    const float value = m.GetFloat(name);
    return std::isfinite(value) ? value : fallback;
}

} // namespace

Color CanvasMaterial::Apply(const Material& material, Color color) {
    const float hue = Property(material, HUE, 0);
    const float saturation = Property(material, SATURATION, 1);
    const float brightness = Property(material, BRIGHTNESS, 1);
    // Returning early also leaves channels above 1 as they are, where the path below clamps
    // brightness.
    if (hue == 0 && saturation == 1 && brightness == 1) return color;
    Hsb v = ToHsb(color);
    v.h += hue;
    v.s = std::clamp(v.s * saturation, 0.0f, 1.0f);
    v.b = std::clamp(v.b * brightness, 0.0f, 1.0f);
    return FromHsb(v, color.a);
}

} // namespace engine
