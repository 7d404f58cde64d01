#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

// Surface settings a renderer draws with: a shader by name, a main colour
// and texture, and named float and colour properties ("_Alpha", "_Hue"...).
// Materials are shared through std::shared_ptr: every renderer using one
// holds it. Copying gives an independent copy named "<name> (Instance)".
// Setting an existing property never allocates.
class Material : public Object {
public:
    static constexpr const char* DEFAULT_SHADER = "Standard";
    static constexpr const char* INSTANCE_SUFFIX = " (Instance)";
    // The main colour is also readable and writable as this colour property.
    static constexpr const char* COLOR_PROPERTY = "_Color";
    // Checks drawn on a mesh across the world's x and z: squares of this
    // size (world units, float; none when missing or 0) alternating between
    // the surface's own colours and this colour.
    static constexpr const char* CHECKER_SIZE_PROPERTY = "_CheckerSize";
    static constexpr const char* CHECKER_COLOR_PROPERTY = "_CheckerColor";

    explicit Material(std::string materialName = "Material", std::string shaderName = DEFAULT_SHADER);
    Material(const Material& other);

    static std::shared_ptr<Material> Create(std::string materialName = "Material",
                                            std::string shaderName = DEFAULT_SHADER);
    // An own copy of `source` ("<name> (Instance)").
    static std::shared_ptr<Material> Instantiate(const Material& source);

    std::string shader;
    Color color = Color::White();
    // Name of the main texture; empty draws the plain colour.
    std::string mainTexture;
    // Queues at or below this one are the background (sky, backdrop): drawn
    // after the opaque surfaces, only where none of them is in front.
    static constexpr int BACKGROUND_QUEUE = 1000;
    static constexpr int GEOMETRY_QUEUE = 2000;
    // Queues from this one up are blended, far to near.
    static constexpr int TRANSPARENT_QUEUE = 3000;

    // Which pass the surface is drawn in (the queues above).
    int renderQueue = GEOMETRY_QUEUE;

    // Adds the property when it is missing. NaN is stored as it stands.
    void SetFloat(std::string_view property, float value);
    // The value, or 0 when the material has no such float.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    // The value, or opaque white when the material has no such colour.
    Color GetColor(std::string_view property) const;
    // True for a float or colour of that name, and for "_Color".
    bool HasProperty(std::string_view property) const;
    bool HasFloat(std::string_view property) const { return FindFloat(property) != nullptr; }
    // Takes every setting of `other` but its name.
    void CopyPropertiesFrom(const Material& other);

private:
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct ColorProperty {
        std::string name;
        Color value;
    };
    const FloatProperty* FindFloat(std::string_view property) const;
    const ColorProperty* FindColor(std::string_view property) const;

    std::vector<FloatProperty> _floats;
    std::vector<ColorProperty> _colors;
};

} // namespace engine
