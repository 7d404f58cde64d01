#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "framework/managers/AnalyticsNetwork.h"

namespace Frameworks::Managers {

// Hands every report, unchanged and in list order, to each adapter. A
// failing adapter stops that report for the adapters after it; the failure
// goes to the caller.
class AnalyticsManager : public engine::Behaviour {
public:
    static engine::StaticRef<AnalyticsManager> Instance;

    std::vector<engine::Ref<AnalyticsNetwork>> analyticsNetworks;

    void OnCreate() override;

    void GameEvent(GameEventType gameEventType, int score);
    void LevelEvent(LevelEventType levelEventType, int level, int score);
    void AdsEvent(AdsEventType adsEventType, AdsManager::AdsType adsType, const std::string& circumstance);
    void ResourcesEvent(ResourceEventType resourceEventType, int amount, const std::string& itemType,
                        const std::string& itemId);
    void CustomEvent(const std::string& message);
    void PurchaseProduct(const ProductData& productData);

private:
    template <class F>
    void ForEach(F&& f);
};

inline engine::StaticRef<AnalyticsManager> AnalyticsManager::Instance;

} // namespace Frameworks::Managers
