/*
 * Fans each analytics report out to the adapters in the manager's list. The public methods differ
 * only in the adapter method they call, and they share ForEach, which runs the adapters one after
 * another inside the caller's own call.
 */
#include "framework/managers/AnalyticsManager.h"
#include "engine/core/Trace.h"

namespace Frameworks::Managers {

// Empty references are skipped. The size is read again at each step, so an adapter appended during
// a report receives that report too.
template <class F>
void AnalyticsManager::ForEach(F&& f) {
    // Index loop: an adapter may change the list while it is called.
    for (std::size_t i = 0; i < analyticsNetworks.size(); ++i)
        if (AnalyticsNetwork* n = analyticsNetworks[i].Get()) f(*n);
}

void AnalyticsManager::OnCreate() {
    // Set before the adapters initialize, so one that uses Instance in its Initialize finds this
    // manager.
    Instance = this;
    ForEach([](AnalyticsNetwork& n) { n.Initialize(); });
}

void AnalyticsManager::GameEvent(GameEventType type, int score) {
    // Traced before the adapters run, so the entry is written even when one of them throws.
    engine::Trace::Write("analytics", {{"op", "GameEvent"}, {"type", static_cast<int>(type)}, {"score", score}});
    ForEach([&](AnalyticsNetwork& n) { n.GameEvent(type, score); });
}

void AnalyticsManager::LevelEvent(LevelEventType type, int level, int score) {
    engine::Trace::Write("analytics",
                         {{"op", "LevelEvent"}, {"type", static_cast<int>(type)}, {"level", level}, {"score", score}});
    ForEach([&](AnalyticsNetwork& n) { n.LevelEvent(type, level, score); });
}

void AnalyticsManager::AdsEvent(AdsEventType type, AdsManager::AdsType adsType, const std::string& circumstance) {
    ForEach([&](AnalyticsNetwork& n) { n.AdsEvent(type, adsType, circumstance); });
}

void AnalyticsManager::ResourcesEvent(ResourceEventType type, int amount, const std::string& itemType,
                                      const std::string& itemId) {
    ForEach([&](AnalyticsNetwork& n) { n.ResourcesEvent(type, amount, itemType, itemId); });
}

void AnalyticsManager::CustomEvent(const std::string& message) {
    // Adapters take a list of arguments, so the message travels as a list of one string, even when
    // it is empty.
    ForEach([&](AnalyticsNetwork& n) { n.CustomEvent(std::vector<std::string>{message}); });
}

void AnalyticsManager::PurchaseProduct(const ProductData& productData) {
    ForEach([&](AnalyticsNetwork& n) { n.PurchaseProduct(productData); });
}

} // namespace Frameworks::Managers
