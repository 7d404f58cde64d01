#pragma once
#include <optional>
#include <string_view>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/managers/EffectBase.h"
#include "framework/managers/EffectHolder.h"

namespace Frameworks::Managers {

// The scene's player of named particle effects. At creation it turns each
// template of effectPrefabs into hidden instances under its own object, one
// holder per template; a play picks an instance by the template's method
// (Singleton: the one instance; Pool: the next in turn; Clone: a new copy),
// so only Clone creates objects after start-up. Instances are never handed
// back: a finished one hides itself and is reused when its turn comes.
class EffectManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<EffectManager> Instance;

    // Templates (scene value), looked up by their scene-object names.
    std::vector<engine::Ref<EffectBase>> effectPrefabs;
    // Built at creation, in template order.
    std::vector<EffectHolder> effectHolders;

    void OnCreate() override;

    // Places (world position, Euler degrees), scales (times the prepared
    // scale), optionally tints and plays an instance of the named effect.
    // An unknown name, or an effect with no instances, raises
    // std::out_of_range with a "[EffectManager] ..." message.
    EffectBase& PlayEffect(std::string_view effectName, engine::Vector3 position, engine::Vector3 rotation, float scale,
                           int count, std::optional<engine::Color> color = std::nullopt);
    // The same, by the template's scene-object name.
    EffectBase& PlayEffect(const EffectBase& effect, engine::Vector3 position, engine::Vector3 rotation, float scale,
                           int count, std::optional<engine::Color> color = std::nullopt);
    // The first holder of that exact name, or nullptr. Valid until the
    // holders are rebuilt.
    EffectHolder* FindEffectHolderByName(std::string_view effectName);
    // Destroys the manager's children, then builds the holders afresh.
    void GenerateEffectInstances();
};

} // namespace Frameworks::Managers
