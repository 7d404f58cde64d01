#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named object layers. Built-in names: "Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5; content names its own at run time
// (Register). A mask has bit n set for layer n.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int TRANSPARENT_FX = 1;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int WATER = 4;
    static constexpr int UI = 5;
    // Layers below this one are reserved for the engine's names.
    static constexpr int FIRST_USER_LAYER = 8;
    static constexpr std::uint32_t NOTHING = 0;
    static constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;

    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty when the layer is unnamed or out of 0..31.
    static std::string LayerToName(int layer);
    // Mask of the named layers; names no layer carries add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... N>
    static std::uint32_t GetMask(const N&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Mask with only this layer's bit; 0 when the layer is out of 0..31.
    static std::uint32_t MaskOf(int layer);

    // The layer named `name`, naming the first free user layer when none is.
    // Raises std::invalid_argument for an empty name, std::length_error when
    // every user layer is taken.
    static int Register(std::string_view name);
    // Names a user layer. Raises std::out_of_range outside 8..31 and
    // std::invalid_argument for an empty name or one another layer carries.
    static void Define(int layer, std::string_view name);
    // Back to the built-in names only (the test fixture calls this).
    static void Reset();
};

} // namespace engine
