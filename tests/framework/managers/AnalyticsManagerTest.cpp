/*
 * Checks how analytics reports fan out from the manager to a list of network adapters, and what
 * the publisher adapter passes on to its SDK. Spy adapters write into one shared list, so the
 * order between adapters can be compared as well as the content. A recording SDK is installed in
 * the platform services before a manager is made and removed after the world is gone.
 */
#include "engine/platform/PlatformServices.h"
#include "framework/managers/AdjustNetwork.h"
#include "framework/managers/AnalyticsManager.h"
#include "framework/managers/OrvaneNetwork.h"
#include "support/WorldFixture.h"

using namespace engine;
using namespace Frameworks::Managers;

namespace {

class RecordingPublisher : public IPublisherSdk {
public:
    std::vector<std::string> calls;
    void GameStarted(const std::string& level) override { calls.push_back("start " + level); }
    void GameFinished(bool success, float score, const std::string& level) override {
        calls.push_back(std::string("finish ") + (success ? "true " : "false ") + std::to_string(score) + " " + level);
    }
};

// Records every call it gets, in order.
class SpyNetwork : public AnalyticsNetwork {
public:
    // Points to the fixture's list and is not owned. Note dereferences it unchecked, so it must be
    // set before the manager initializes the adapter.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Initialize() override { Note("init"); }
    void GameEvent(GameEventType, int) override { Note("game"); }
    void LevelEvent(LevelEventType t, int level, int score) override {
        // Writes the type as a number, so Fail with level 7 and score 3 becomes "level 1 7 3".
        Note("level " + std::to_string(static_cast<int>(t)) + " " + std::to_string(level) + " " +
             std::to_string(score));
    }
    void AdsEvent(AdsEventType, AdsManager::AdsType, const std::string& c) override { Note("ads " + c); }
    void ResourcesEvent(ResourceEventType, int amount, const std::string&, const std::string&) override {
        Note("res " + std::to_string(amount));
    }
    void CustomEvent(const std::vector<std::string>& args) override {
        Note("custom " + std::to_string(args.size()) + " " + (args.empty() ? "" : args[0]));
    }
    void PurchaseProduct(const ProductData&) override { Note("buy"); }

private:
    void Note(const std::string& s) { log->push_back(id + ":" + s); }
};

class Analytics : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        publisher = std::make_shared<RecordingPublisher>();
        PlatformServices::SetPublisher(publisher);
    }
    void TearDown() override {
        // The world goes first, so components destroyed with it still find the recording publisher
        // installed.
        WorldFixture::TearDown();
        PlatformServices::Reset();
    }
    AnalyticsManager* Make(std::vector<AnalyticsNetwork*> networks) {
        GameObject* g = GameObject::Create("Analytics");
        // The object stays inactive while the list is filled. Activating it lets the manager start
        // with the adapters present and initialize them; otherwise it would start with an empty
        // list.
        g->SetActive(false);
        auto* m = g->AddComponent<AnalyticsManager>();
        for (auto* n : networks) m->analyticsNetworks.emplace_back(n);
        g->SetActive(true);
        return m;
    }
    SpyNetwork* Spy(const char* id) {
        auto* s = GameObject::Create(id)->AddComponent<SpyNetwork>();
        s->log = &calls;
        s->id = id;
        return s;
    }
    std::shared_ptr<RecordingPublisher> publisher;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(Analytics, ReportsReachEveryAdapterInListOrderUnchanged) {
    auto* m = Make({Spy("a"), Spy("b")});
    m->LevelEvent(LevelEventType::Fail, 7, 3);
    // A single string arrives at the adapters as a list of one argument, hence "custom 1 hello".
    m->CustomEvent("hello");
    m->ResourcesEvent(ResourceEventType::Sink, 5, "coin", "c1");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:init", "b:init", "a:level 1 7 3", "b:level 1 7 3", "a:custom 1 hello",
                                        "b:custom 1 hello", "a:res 5", "b:res 5"}));
}

TEST_F(Analytics, AnEmptyListMakesEveryReportANoOp) {
    auto* m = Make({});
    m->GameEvent(GameEventType::Start, 1);
    m->LevelEvent(LevelEventType::Complete, 2, 0);
    m->PurchaseProduct({});
    // The publisher is installed but no adapter is listed, so nothing can reach it.
    EXPECT_TRUE(publisher->calls.empty());
}

TEST_F(Analytics, ThePublisherAdapterReportsLevelStartAndFinish) {
    auto* orvane = GameObject::Create("Orvane")->AddComponent<OrvaneNetwork>();
    auto* adjust = GameObject::Create("Adjust")->AddComponent<AdjustNetwork>();
    auto* m = Make({adjust, orvane});
    // The start call of the SDK takes only a level, so the score 99 is dropped.
    m->LevelEvent(LevelEventType::Start, 7, 99);
    m->LevelEvent(LevelEventType::Fail, 7, 3);
    m->LevelEvent(LevelEventType::Complete, 12, 0);
    // The value 3 is no start, fail or complete event, and the adapter passes nothing on for it.
    m->LevelEvent(static_cast<LevelEventType>(3), 7, 0);
    // The score is a float here, and std::to_string prints floats with six decimals: 3 becomes
    // "3.000000". The Adjust adapter, though first in the list, adds no publisher call.
    EXPECT_EQ(publisher->calls,
              (std::vector<std::string>{"start 7", "finish false 3.000000 7", "finish true 0.000000 12"}));
}
