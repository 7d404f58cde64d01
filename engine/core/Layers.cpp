/*
 * Keeps one process-wide table of 32 layer names, in which an empty string marks an unnamed layer.
 * Name look-ups and registration go through that table, masks are built from the indices it
 * yields, and a static registration object hands Reset to StaticResets so that user names can be
 * cleared from there.
 */
#include "engine/core/Layers.h"
#include <array>
#include <stdexcept>
#include "engine/core/StaticResets.h"

namespace engine {

namespace {

// Built on first use, so it is ready even for a call from another file's static initialiser.
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[Layers::DEFAULT] = "Default";
        n[Layers::TRANSPARENT_FX] = "TransparentFX";
        n[Layers::IGNORE_RAYCAST] = "Ignore Raycast";
        n[Layers::WATER] = "Water";
        n[Layers::UI] = "UI";
        return n;
    }();
    return names;
}

struct ResetRegistration {
    ResetRegistration() {
        StaticResets::Register(this, [](void*) { Layers::Reset(); });
    }
    ~ResetRegistration() { StaticResets::Unregister(this); }
};
const ResetRegistration registration;

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::MaskOf(int layer) {
    if (layer < 0 || layer >= COUNT) return NOTHING;
    return 1u << static_cast<unsigned>(layer);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = NOTHING;
    // An unknown name gives -1, which MaskOf turns into 0; "Default" and "Water" together give 1 |
    // 16 = 17.
    for (std::string_view n : names) mask |= MaskOf(NameToLayer(n));
    return mask;
}

int Layers::Register(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("Layers::Register: a layer needs a name");
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    // Unnamed layers below 8, such as 3, are never handed out; with only 8 taken, a new name gets
    // 9.
    for (int i = FIRST_USER_LAYER; i < COUNT; ++i) {
        auto& slot = names[static_cast<std::size_t>(i)];
        if (slot.empty()) {
            slot = std::string(name);
            return i;
        }
    }
    throw std::length_error("Layers::Register: every user layer is taken, cannot add \"" + std::string(name) + "\"");
}

void Layers::Define(int layer, std::string_view name) {
    if (layer < FIRST_USER_LAYER || layer >= COUNT)
        throw std::out_of_range("Layers::Define: layer " + std::to_string(layer) + " is not a user layer (8..31)");
    if (name.empty()) throw std::invalid_argument("Layers::Define: a layer needs a name");
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted, and a new name replaces its old one.
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument("Layers::Define: \"" + std::string(name) + "\" already names layer " +
                                    std::to_string(existing));
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
}

void Layers::Reset() {
    auto& names = Names();
    for (int i = FIRST_USER_LAYER; i < COUNT; ++i) names[static_cast<std::size_t>(i)].clear();
}

} // namespace engine
