/*
 * Exercises Callback, Event and StaticEvent: callbacks have an identity that Remove goes by, and
 * an event must cope with handlers that change its list, throw or destroy its owner in the middle
 * of an Invoke. The later tests bind callbacks to Behaviour objects, where the event also follows
 * the object's lifetime. Handlers mostly append to a list that is then compared whole, so the
 * order of calls is checked along with their presence.
 */
#include <gtest/gtest.h>
#include "engine/core/Event.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/Trace.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// A plain struct outside the engine's object system. Hear packs listener and value into one
// number, so id 2 hearing 5 gives 205; Other has the same signature and serves only as a second
// function to compare with.
struct Listener {
    std::vector<int>* out;
    int id;
    void Hear(int v) { out->push_back(id * 100 + v); }
    void Other(int) {}
};

class EventHub : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetStderrEnabled(false);
        Log::AddListener([this](const std::string& t, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(t);
        });
    }
    // The listener added in SetUp captures this fixture, so the log is reset before the fixture
    // goes away.
    void TearDown() override { Log::Reset(); }
    std::vector<std::string> errors;
    std::vector<int> heard;
};

} // namespace

TEST_F(EventHub, CallbacksCompareByFunctionAndObject) {
    Listener a{&heard, 1}, b{&heard, 2};
    using CB = Callback<int>;
    // Two bindings built separately are equal when object and member function match. The tests
    // below rely on this when they pass Remove a freshly bound callback.
    EXPECT_TRUE(CB::Bind(&a, &Listener::Hear) == CB::Bind(&a, &Listener::Hear));
    EXPECT_FALSE(CB::Bind(&a, &Listener::Hear) == CB::Bind(&b, &Listener::Hear));
    EXPECT_FALSE(CB::Bind(&a, &Listener::Hear) == CB::Bind(&a, &Listener::Other));
    CB lambda = [](int) {};
    CB copy = lambda;
    // A lambda has no object and function to compare, so only copies of one callback are equal; a
    // second lambda with the same body is a different one.
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == CB([](int) {}));
    EXPECT_FALSE(CB() == CB());
}

TEST_F(EventHub, InvokesInSubscriptionOrderAndRemovesByIdentity) {
    Listener a{&heard, 1}, b{&heard, 2};
    Event<int> e;
    e.Add(Callback<int>::Bind(&a, &Listener::Hear));
    e.Add(Callback<int>::Bind(&b, &Listener::Hear));
    e.Invoke(5);
    e.Remove(Callback<int>::Bind(&a, &Listener::Hear));
    e.Invoke(6);
    // The 5 reaches both listeners (105, 205); after the removal of a, the 6 reaches b alone
    // (206).
    EXPECT_EQ(heard, (std::vector<int>{105, 205, 206}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventHub, HandlersMayChangeTheListWhileItIsInvoked) {
    Event<> e;
    std::vector<std::string> calls;
    Callback<> second = [&] { calls.push_back("second"); };
    Callback<> added = [&] { calls.push_back("added"); };
    // Declared before it is assigned, so that the lambda can capture it by reference and hand
    // Remove a callback equal to the one added.
    Callback<> self;
    self = [&] {
        calls.push_back("self");
        e.Remove(self); // removes itself
        e.Remove(second); // removes one not reached yet: it does not run
        e.Add(added); // runs from the next invocation
    };
    e.Add(self);
    e.Add(second);
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
}

TEST_F(EventHub, AThrowingHandlerIsLoggedAndTheNextStillRuns) {
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("[Test] handler failed"); });
    e.Add([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"[Test] handler failed"}));
}

TEST_F(EventHub, StaticHubsAreTracedAndReset) {
    // The hub is static and outlives the test, while its handler refers to the local n. ResetAll
    // has to drop that handler before the test returns; the second Invoke, which leaves n at 1,
    // shows that it did.
    static StaticEvent<> hub("Test.Events.OnThing");
    int n = 0;
    hub.Add([&] { ++n; });
    Trace::SetCapture(true);
    hub.Invoke();
    ASSERT_EQ(Trace::Captured().size(), 1u);
    EXPECT_EQ(Trace::Captured()[0]["kind"], "event");
    EXPECT_EQ(Trace::Captured()[0]["name"], "Test.Events.OnThing");
    StaticResets::ResetAll();
    hub.Invoke();
    EXPECT_EQ(n, 1);
    // Capture was switched on above and the fixture's TearDown resets only the log, so the trace
    // is reset here.
    Trace::Reset();
}

TEST_F(EventHub, AHandlerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int later = 0;
    // This destroys the event while its own Invoke is still on the stack, so Invoke may not touch
    // the event again once the handler returns.
    owner->changed.Add([&] { owner.reset(); });
    owner->changed.Add([&] { ++later; });
    owner->changed.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(later, 0) << "nothing runs on a destroyed event";
}

// ------------------------------------------------ handlers bound to engine objects

namespace {

class Hearer : public Behaviour {
public:
    std::vector<std::string>* heard = nullptr;
    void Hear() { heard->push_back(gameObject().name); }
};

class BoundHandlers : public WorldFixture {
protected:
    Hearer* Make(const std::string& name) {
        auto* h = GameObject::Create(name)->AddComponent<Hearer>();
        h->heard = &heard;
        return h;
    }
    static Callback<> Bound(Hearer* h) { return Callback<>::Bind(h, &Hearer::Hear); }
    std::vector<std::string> heard;
};

} // namespace

TEST_F(BoundHandlers, AHandlerIsSkippedWhileItsObjectWaitsForDestructionAndDroppedOnceItIsGone) {
    Event<> e;
    Hearer* a = Make("a");
    Hearer* b = Make("b");
    Hearer* c = Make("c");
    for (Hearer* h : {a, b, c}) e.Add(Bound(h));
    // Destroy takes effect with the next frame, DestroyImmediate within the call. In between, b
    // still counts as a subscriber (3) but is not called.
    world->Destroy(&b->gameObject());
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"})) << "b waits for its destruction";
    EXPECT_EQ(e.Count(), 3u);
    Frames(1);
    EXPECT_EQ(e.Count(), 2u) << "b is gone";
    world->DestroyImmediate(a);
    e.Invoke();
    // The list still holds "a" and "c" from the first Invoke, so the second one added a single
    // "c".
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "c"}));
    EXPECT_EQ(e.Count(), 1u);
    e.Remove(Bound(c));
    EXPECT_FALSE(e.HasSubscribers());
}

TEST_F(BoundHandlers, AHandlerWhoseObjectAnEarlierHandlerDestroysDoesNotRun) {
    Event<> e;
    Hearer* victim = Make("victim");
    e.Add([&] { world->DestroyImmediate(&victim->gameObject()); });
    e.Add(Bound(victim));
    e.Add(Bound(Make("after")));
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
    // No error line means that the dead handler was passed over, not called and caught.
    EXPECT_TRUE(errors.empty());
}

TEST_F(BoundHandlers, SubscribersThatCameAndWentDoNotPileUpInAHubThatIsNeverRaised) {
    Event<> e;
    // Nothing invokes the event during the loop, so the count has to come down to 1, not 101,
    // without the help of an Invoke.
    for (int i = 0; i < 100; ++i) {
        Hearer* h = Make("passing");
        e.Add(Bound(h));
        world->DestroyImmediate(&h->gameObject());
    }
    e.Add(Bound(Make("staying")));
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"staying"}));
}

TEST_F(BoundHandlers, ALogListenerBoundToAGoneObjectIsNeverCalled) {
    struct LogHearer : Behaviour {
        int lines = 0;
        void Hear(const std::string&, const std::string&, LogType) { ++lines; }
    };
    auto* h = GameObject::Create("listener")->AddComponent<LogHearer>();
    Log::AddListener(Log::Listener::Bind(h, &LogHearer::Hear));
    Log::Info("[Test] one");
    EXPECT_EQ(h->lines, 1);
    world->DestroyImmediate(&h->gameObject());
    Log::Info("[Test] two"); // a call into the freed component would be caught by the sanitizers
    // The component is gone and its line count can no longer be read, so the fixture's own record
    // shows that the second line was logged.
    EXPECT_EQ(infos.back(), "[Test] two");
}
