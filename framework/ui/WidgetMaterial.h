#pragma once
#include <map>
#include <memory>
#include <string>

namespace Frameworks::UI::Prefabs {

// A material for canvas widgets: a shader name and named float properties.
// Templates are shared; a widget that changes values works on its own copy.
class WidgetMaterial {
public:
    static constexpr const char* HUE = "_Hue";
    static constexpr const char* SATURATION = "_Saturation";
    static constexpr const char* BRIGHTNESS = "_Brightness";

    std::string shader;

    // 0 for a property never written.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    bool HasProperty(const std::string& name) const { return _floats.count(name) != 0; }
    // A new material with the same shader and values.
    std::shared_ptr<WidgetMaterial> Clone() const { return std::make_shared<WidgetMaterial>(*this); }

private:
    std::map<std::string, float> _floats;
};

} // namespace Frameworks::UI::Prefabs
