/*
 * Sets the contract between the analytics manager and its adapters, and supplies a base that
 * ignores everything. The report methods are pure virtual, so a new one must be written in each
 * class that derives directly from the interface, while adapters built on the silent base inherit
 * its empty version.
 */
#pragma once
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "framework/managers/AdsManager.h"
#include "framework/managers/AnalyticsEventTypes.h"

namespace Frameworks::Managers {

// One analytics service's adapter; the manager hands it every report as is.
class AnalyticsNetwork : public engine::Behaviour {
public:
    // Called from the manager's OnCreate, in list order.
    virtual void Initialize() = 0;
    virtual void GameEvent(GameEventType gameEventType, int score) = 0;
    virtual void LevelEvent(LevelEventType levelEventType, int level, int score) = 0;
    virtual void AdsEvent(AdsEventType adsEventType, AdsManager::AdsType adsType, const std::string& circumstance) = 0;
    virtual void ResourcesEvent(ResourceEventType resourceEventType, int amount, const std::string& itemType,
                                const std::string& itemId) = 0;
    // The manager passes a list holding exactly one string.
    virtual void CustomEvent(const std::vector<std::string>& args) = 0;
    virtual void PurchaseProduct(const ProductData& productData) = 0;
};

// An adapter whose every operation does nothing.
class SilentAnalyticsNetwork : public AnalyticsNetwork {
public:
    // An adapter derived from this class can override just the reports it needs; the rest stay
    // silent.
    void Initialize() override {}
    void GameEvent(GameEventType, int) override {}
    void LevelEvent(LevelEventType, int, int) override {}
    void AdsEvent(AdsEventType, AdsManager::AdsType, const std::string&) override {}
    void ResourcesEvent(ResourceEventType, int, const std::string&, const std::string&) override {}
    void CustomEvent(const std::vector<std::string>&) override {}
    void PurchaseProduct(const ProductData&) override {}
};

} // namespace Frameworks::Managers
