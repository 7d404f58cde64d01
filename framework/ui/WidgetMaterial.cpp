/*
 * Reads and writes named floats in a map; reading a missing name adds no entry, so HasProperty
 * stays false.
 */
#include "framework/ui/WidgetMaterial.h"

namespace Frameworks::UI::Prefabs {

float WidgetMaterial::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

void WidgetMaterial::SetFloat(const std::string& name, float value) { _floats[name] = value; }

} // namespace Frameworks::UI::Prefabs
