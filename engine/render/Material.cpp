/*
 * Keeps a material's named values in two small lists, one for floats and one for colours, apart
 * from the main colour, which has its own field. Setters overwrite an entry found by name or
 * append a new one; getters fall back to a default when the name is missing.
 */
#include "engine/render/Material.h"
#include <utility>

namespace engine {

namespace {
// Linear search: a material has a handful of properties.
template <class List>
auto* FindIn(List& list, std::string_view property) {
    for (auto& p : list)
        if (p.name == property) return &p;
    // decltype does not evaluate list[0], so an empty list is fine. It makes the null const or
    // non-const to match the list, as the loop's return does.
    return static_cast<decltype(&list[0])>(nullptr);
}
} // namespace

Material::Material(std::string materialName, std::string shaderName) : shader(std::move(shaderName)) {
    name = std::move(materialName);
}

// The suffix is added on each copy, so copying an instance gives "<name> (Instance) (Instance)".
Material::Material(const Material& other)
    : Object(other),
      shader(other.shader),
      color(other.color),
      mainTexture(other.mainTexture),
      renderQueue(other.renderQueue),
      _floats(other._floats),
      _colors(other._colors) {
    name += INSTANCE_SUFFIX;
}

std::shared_ptr<Material> Material::Create(std::string materialName, std::string shaderName) {
    return std::make_shared<Material>(std::move(materialName), std::move(shaderName));
}

std::shared_ptr<Material> Material::Instantiate(const Material& source) { return std::make_shared<Material>(source); }

void Material::SetFloat(std::string_view property, float value) {
    if (FloatProperty* p = FindIn(_floats, property)) {
        p->value = value;
        return;
    }
    _floats.push_back({std::string(property), value});
}

float Material::GetFloat(std::string_view property) const {
    const FloatProperty* p = FindFloat(property);
    return p ? p->value : 0.0f;
}

void Material::SetColor(std::string_view property, Color value) {
    // Handled before the list, so SetColor never stores an entry under this name that could
    // disagree with the field.
    if (property == COLOR_PROPERTY) {
        color = value;
        return;
    }
    if (ColorProperty* p = FindIn(_colors, property)) {
        p->value = value;
        return;
    }
    _colors.push_back({std::string(property), value});
}

Color Material::GetColor(std::string_view property) const {
    if (property == COLOR_PROPERTY) return color;
    const ColorProperty* p = FindColor(property);
    return p ? p->value : Color::White();
}

bool Material::HasProperty(std::string_view property) const {
    // The lists are separate, so one name can be both a float and a colour.
    return property == COLOR_PROPERTY || FindFloat(property) || FindColor(property);
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    shader = other.shader;
    color = other.color;
    mainTexture = other.mainTexture;
    renderQueue = other.renderQueue;
    // The lists are replaced, not merged: a property that `other` lacks is gone afterwards.
    _floats = other._floats;
    _colors = other._colors;
}

const Material::FloatProperty* Material::FindFloat(std::string_view property) const {
    return FindIn(_floats, property);
}

const Material::ColorProperty* Material::FindColor(std::string_view property) const {
    return FindIn(_colors, property);
}

} // namespace engine
