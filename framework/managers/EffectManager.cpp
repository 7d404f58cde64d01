/*
 * Builds the stock of effect instances at creation and plays them by name. Each template gets a
 * holder with hidden copies parented to the manager, and PlayEffect finds the holder, picks or
 * makes an instance by the template's generate method, then poses, scales, colours and starts it.
 * The templates themselves are only copied, never played. Lookups rely on the holders, so
 * generation has to come first.
 */
#include "framework/managers/EffectManager.h"
#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Frameworks::Managers {

void EffectManager::OnCreate() {
    Instance = this;
    GenerateEffectInstances();
}

void EffectManager::GenerateEffectInstances() {
    // Handles are gathered first because destroying a child changes the list being walked; a
    // handle whose object is already gone is skipped below.
    std::vector<engine::ObjectHandle> leftovers;
    leftovers.reserve(gameObject().children().size());
    for (const auto& child : gameObject().children()) leftovers.push_back(child->Handle());
    for (engine::ObjectHandle h : leftovers) {
        auto* child = static_cast<engine::GameObject*>(engine::Object::Resolve(h));
        if (!child) continue;
        // Hidden first: inside a creation walk the destruction waits for the
        // walk's end, and a hidden child is not created meanwhile.
        child->SetActive(false);
        engine::DestroyImmediate(child);
    }

    effectHolders.clear();
    effectHolders.reserve(effectPrefabs.size());
    for (const auto& prefab : effectPrefabs) {
        EffectBase* effect = prefab.Get();
        if (!effect) {
            engine::Log::Error("[EffectManager] An effect template is missing; it is skipped.");
            continue;
        }
        EffectHolder holder;
        holder.name = effect->gameObject().name;
        int amount = 0;
        switch (effect->effectGenerateMethod) {
        case EffectBase::EffectGenerateMethod::Singleton:
        // The Clone method needs one instance too, as the source that each play copies.
        case EffectBase::EffectGenerateMethod::Clone: amount = 1; break;
        // A negative amount counts as 0. The holder is still added, but PlayEffect raises an error
        // for it.
        case EffectBase::EffectGenerateMethod::Pool: amount = std::max(effect->instanceAmount, 0); break;
        default: amount = 0; break;
        }
        holder.instances.reserve(static_cast<std::size_t>(amount));
        for (int i = 0; i < amount; ++i) {
            EffectBase& instance = effect->Clone();
            instance.gameObject().SetParent(&gameObject());
            instance.gameObject().SetActive(false);
            holder.instances.emplace_back(&instance);
        }
        effectHolders.push_back(std::move(holder));
    }
}

// When two templates share a name, the first in list order is found. The pointer is good only
// until the holders are generated again.
EffectHolder* EffectManager::FindEffectHolderByName(std::string_view effectName) {
    for (EffectHolder& holder : effectHolders)
        if (holder.name == effectName) return &holder;
    return nullptr;
}

EffectBase& EffectManager::PlayEffect(std::string_view effectName, engine::Vector3 position, engine::Vector3 rotation,
                                      float scale, int count, std::optional<engine::Color> color) {
    EffectHolder* holder = FindEffectHolderByName(effectName);
    if (!holder)
        throw std::out_of_range("[EffectManager] There is no effect named '" + std::string(effectName) +
                                "' in EffectManager.");
    if (holder->instances.empty())
        throw std::out_of_range("[EffectManager] The effect '" + holder->name + "' has no instances to play.");
    EffectBase* first = holder->instances.front().Get();
    if (!first)
        throw std::runtime_error("[EffectManager] An instance of the effect '" + holder->name +
                                 "' has been destroyed.");

    EffectBase* chosen = first;
    // The method is read from the first instance, which took it from the template when it was
    // copied.
    switch (first->effectGenerateMethod) {
    case EffectBase::EffectGenerateMethod::Singleton: break;
    // Taken in turn without checking whether it is still playing: with 10 instances, the eleventh
    // play reuses the one from the first.
    case EffectBase::EffectGenerateMethod::Pool: chosen = &holder->next(); break;
    // The new copy is not added to the holder, so the next play copies the first instance again.
    case EffectBase::EffectGenerateMethod::Clone: chosen = &first->Clone(); break;
    default: break;
    }
    chosen->transform().SetPosition(position);
    chosen->transform().SetEulerAngles(rotation);
    // Pose, scale and colour are set before Play, so the first particles already start with them.
    chosen->SetScale(scale);
    // With no colour given, a reused instance keeps the one from its earlier play.
    if (color) chosen->SetColor(*color);
    chosen->Play(count);
    return *chosen;
}

EffectBase& EffectManager::PlayEffect(const EffectBase& effect, engine::Vector3 position, engine::Vector3 rotation,
                                      float scale, int count, std::optional<engine::Color> color) {
    // Only the object's name is used: the effect passed in is not played itself, and a name
    // without a holder raises std::out_of_range.
    return PlayEffect(effect.gameObject().name, position, rotation, scale, count, color);
}

} // namespace Frameworks::Managers
