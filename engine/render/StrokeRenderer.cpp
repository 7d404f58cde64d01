/*
 * Blends a stroke's width and colour between its two ends, then scales the width by
 * widthMultiplier.
 */
#include "engine/render/StrokeRenderer.h"
#include "engine/math/Mathf.h"

namespace engine {

float StrokeRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }

Color StrokeRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

} // namespace engine
