/*
 * Checks how the effect manager turns templates into hidden instances and plays them by name. Its
 * creation step makes one holder per usable template; a play then finds the holder, takes or
 * copies an instance, places, scales and colours it and starts its particles, and the instance
 * goes inactive again once they finish. The template list must be set before the creation step
 * runs, so the managers here come from MakeManager. The pose can be checked right after a play,
 * while burst particles and hiding need frames to pass.
 */
#include "framework/managers/EffectManager.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/math/Color.h"
#include "framework/core/DelayedCaller.h"
#include "framework/managers/EffectFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Frameworks::Core::DelayedCaller;

namespace {

class EffectManagerTest : public EffectFixture {
protected:
    // The error text PlayEffect raises for `name`, or "" when it raises none.
    std::string PlayError(EffectManager& m, const std::string& name) {
        // Only std::out_of_range is turned into text; another exception type leaves the helper and
        // fails the calling test.
        try {
            m.PlayEffect(name, {}, {}, 1, -1);
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(EffectManagerTest, CreationBuildsOneHolderPerTemplateInOrderWithHiddenInstances) {
    // The amount counts for pools alone: the singleton is left at the default 10 and the clone
    // asks for 7, yet each gets one instance. A pool of 0 or -2 and a method value outside the
    // enum still get a holder, but an empty one.
    auto* single = MakeTemplate("MetalHitEffect", Method::Singleton);
    auto* pool = MakeTemplate("CoinGetEffect", Method::Pool, 3);
    auto* clone = MakeTemplate("Sparkle", Method::Clone, 7);
    auto* empty = MakeTemplate("Empty", Method::Pool, 0);
    auto* negative = MakeTemplate("Negative", Method::Pool, -2);
    auto* bogus = MakeTemplate("Bogus", static_cast<Method>(9));
    EffectManager* m = MakeManager({single, pool, clone, empty, negative, bogus});

    EXPECT_EQ(EffectManager::Instance.Get(), m);
    ASSERT_EQ(m->effectHolders.size(), 6u);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"MetalHitEffect", 1}, {"CoinGetEffect", 3}, {"Sparkle", 1}, {"Empty", 0}, {"Negative", 0}, {"Bogus", 0}};
    // Holders keep the order of the template list, so index i is compared with the i-th template.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& h = m->effectHolders[i];
        EXPECT_EQ(h.name, expected[i].first);
        ASSERT_EQ(h.instances.size(), expected[i].second) << h.name;
        for (const auto& inst : h.instances) {
            ASSERT_TRUE(inst);
            EXPECT_EQ(inst->gameObject().parent(), &m->gameObject());
            EXPECT_FALSE(inst->gameObject().activeSelf());
            EXPECT_TRUE(inst->IsPrepared());
            // The Disable stop action is what makes a finished effect hide itself, so it has to be
            // set on the instance before the first play.
            EXPECT_EQ(inst->ParticleSystems().front()->main.stopAction, ParticleSystem::StopAction::Disable);
        }
    }
    // One singleton, three pooled and one clone source make five children; the three empty holders
    // add none.
    EXPECT_EQ(m->gameObject().children().size(), 5u);
    EXPECT_EQ(m->FindEffectHolderByName("CoinGetEffect"), &m->effectHolders[1]);
    EXPECT_EQ(m->FindEffectHolderByName("coingeteffect"), nullptr) << "names match exactly";
}

TEST_F(EffectManagerTest, BuildingTheHoldersRemovesWhateverChildrenTheManagerHad) {
    auto* single = MakeTemplate("MetalHitEffect", Method::Singleton);
    engine::Ref<GameObject> old1, old2;
    // The callback runs while the manager is still inactive, so both leftovers, one nested in the
    // other, are in place before the creation step clears the children.
    EffectManager* m = MakeManager({single}, [&](GameObject& g) {
        old1 = GameObject::Create("Old1", &g);
        old2 = GameObject::Create("Old2", old1.Get());
        // Would play at its creation if the leftover were created at all.
        old1->AddComponent<ParticleSystem>();
    });
    EXPECT_FALSE(old1);
    EXPECT_FALSE(old2);
    ASSERT_EQ(m->gameObject().children().size(), 1u);
    EXPECT_EQ(m->gameObject().children()[0]->name, "MetalHitEffect");

    // Building again replaces the instances themselves too.
    engine::Ref<EffectBase> first = m->effectHolders[0].instances[0];
    // No frame runs between this call and the checks, so the old instance has to be gone by the
    // time the call returns. The child count staying at 1 shows that the rebuild replaces instead
    // of adding.
    m->GenerateEffectInstances();
    EXPECT_FALSE(first);
    ASSERT_EQ(m->effectHolders.size(), 1u);
    EXPECT_TRUE(m->effectHolders[0].instances[0]);
    EXPECT_EQ(m->gameObject().children().size(), 1u);
}

struct OrderCase {
    int amount;
    std::vector<int> picks; // instance indices of successive plays
};

// Takes the manager helpers from the fixture and the pool size with its expected picks from the
// parameter, so each ring size runs as a test of its own.
class EffectPoolOrderTest : public EffectManagerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EffectPoolOrderTest, PoolPlaysFollowTheRingStartingAtTheSecond) {
    const OrderCase c = GetParam();
    EffectManager* m = MakeManager({MakeTemplate("CoinGetEffect", Method::Pool, c.amount)});
    // A reference to the holder's own list, good for the whole loop because plays from a pool
    // neither add nor remove instances.
    const auto& instances = m->effectHolders[0].instances;
    for (std::size_t i = 0; i < c.picks.size(); ++i) {
        EffectBase& played = m->PlayEffect("CoinGetEffect", {float(i), 0, 0}, {}, 1, -1);
        EXPECT_EQ(&played, instances[static_cast<std::size_t>(c.picks[i])].Get()) << "play " << i;
        EXPECT_TRUE(played.gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, EffectPoolOrderTest,
                         ::testing::Values(OrderCase{3, {1, 2, 0, 1, 2}}, OrderCase{1, {0, 0, 0}},
                                           OrderCase{2, {1, 0, 1}}));

TEST_F(EffectManagerTest, SingletonPlayedTwiceMovesTheSameInstanceAndPlaysItAgain) {
    EffectManager* m = MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton)});
    EffectBase& a = m->PlayEffect("MetalHitEffect", {1, 2, 3}, {0, 90, 0}, 1, -1);
    // One frame is far less than the 0.5 s duration, so the second play meets an instance that is
    // still active and playing.
    Frames(1);
    EffectBase& b = m->PlayEffect("MetalHitEffect", {4, 5, 6}, {}, 1, -1);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.transform().position(), Vector3(4, 5, 6));
    EXPECT_TRUE(b.gameObject().activeSelf());
    EXPECT_TRUE(b.ParticleSystems().front()->isPlaying());
    EXPECT_EQ(b.gameObject().parent(), &m->gameObject()) << "a singleton stays under the manager";
}

TEST_F(EffectManagerTest, PlacesAtTheWorldPoseGiven) {
    EffectManager* m = MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton)});
    // Moving the manager makes local and world positions differ: if the pose were applied as a
    // local one, x would read 101 and not 1.
    m->transform().SetPosition({100, 0, 0});
    EffectBase& e = m->PlayEffect("MetalHitEffect", {1, 2, 3}, {0, 90, 0}, 1, -1);
    EXPECT_EQ(e.transform().position(), Vector3(1, 2, 3));
    Vector3 euler = e.transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.y, 90, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
}

TEST_F(EffectManagerTest, ColourStaysFromAnEarlierPlayWhenNoneIsGiven) {
    EffectManager* m = MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton, 1, 2)});
    EffectBase& e = m->PlayEffect("MetalHitEffect", {}, {}, 1, -1, Color::Red());
    // The root's system plus one on each of the two children; the colour has to reach all three.
    ASSERT_EQ(e.ParticleSystems().size(), 3u);
    m->PlayEffect("MetalHitEffect", {}, {}, 1, -1);
    for (const auto& ps : e.ParticleSystems()) EXPECT_EQ(ps->main.startColor.constant(), Color::Red());
    // The bursts emit only when a frame runs, so the colour of real particles can be read from
    // here on.
    Frames(1);
    for (const auto& ps : e.ParticleSystems())
        for (const auto& p : ps->particles()) EXPECT_EQ(p.color, Color::Red());
}

TEST_F(EffectManagerTest, ScaleMultipliesThePreparedScaleWithoutCompounding) {
    EffectBase* t = MakeTemplate("MetalHitEffect", Method::Singleton);
    // An uneven scale shows that each axis is multiplied by itself: 2 times (1, 2, 3) is (2, 4,
    // 6).
    t->transform().SetLocalScale({1, 2, 3});
    EffectManager* m = MakeManager({t});
    EffectBase& e = m->PlayEffect("MetalHitEffect", {}, {}, 2, -1);
    EXPECT_EQ(e.transform().localScale(), Vector3(2, 4, 6));
    // If the factor were applied to the current scale, this second play would give (4, 8, 12).
    m->PlayEffect("MetalHitEffect", {}, {}, 2, -1);
    EXPECT_EQ(e.transform().localScale(), Vector3(2, 4, 6));
    // A factor of 1 brings back the prepared scale, so nothing of the earlier plays is left in it.
    m->PlayEffect("MetalHitEffect", {}, {}, 1, -1);
    EXPECT_EQ(e.transform().localScale(), Vector3(1, 2, 3));
}

TEST_F(EffectManagerTest, SingletonAndPoolPlaysCreateNoObjectAndCloneCreatesOneEach) {
    EffectManager* m =
        MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton), MakeTemplate("CoinGetEffect", Method::Pool, 3),
                     MakeTemplate("Sparkle", Method::Clone)});
    // Taken after the manager has built its instances, so later differences come from plays alone.
    const int before = ObjectCount();
    for (int i = 0; i < 10; ++i) {
        m->PlayEffect("MetalHitEffect", {}, {}, 1, -1);
        m->PlayEffect("CoinGetEffect", {}, {}, 1, -1);
        // Seven frames are shorter than an effect's 0.5 s, about 30 frames. The singleton is
        // replayed every 7 frames and each pooled instance every 21, so both are reused while
        // still playing, and even then no object may be added.
        Frames(7);
    }
    EXPECT_EQ(ObjectCount(), before);

    EffectBase& a = m->PlayEffect("Sparkle", {7, 0, 0}, {}, 1, -1);
    EffectBase& b = m->PlayEffect("Sparkle", {8, 0, 0}, {}, 1, -1);
    // The Sparkle template has no children, so each copy adds exactly one object.
    EXPECT_EQ(ObjectCount(), before + 2);
    EXPECT_NE(&a, &b);
    // The holder's instance is only the source of the copies; playing it directly would let two
    // plays disturb each other.
    EXPECT_NE(&a, m->effectHolders[2].instances[0].Get());
    EXPECT_EQ(a.gameObject().parent(), nullptr) << "a copy is not put under the manager";
    EXPECT_EQ(a.transform().position(), Vector3(7, 0, 0));
    EXPECT_TRUE(a.ParticleSystems().front()->isPlaying());
    // A Ref turns false when its object is destroyed, so the check after the wait cannot touch a
    // dead object.
    engine::Ref<GameObject> copy = &a.gameObject();
    Frames(60);
    ASSERT_TRUE(copy) << "nothing destroys a copy";
    EXPECT_FALSE(copy->activeSelf()) << "a finished copy hides itself";
    EXPECT_EQ(ObjectCount(), before + 2);
}

TEST_F(EffectManagerTest, FinishedInstanceHidesItselfAndKeepsItsPlace) {
    EffectManager* m = MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton, 1, 1)});
    EffectBase& e = m->PlayEffect("MetalHitEffect", {3, 0, 0}, {}, 2, -1);
    // 20 frames are about 0.33 s, inside the 0.5 s duration; the next 20 bring it to about 0.67 s,
    // past the end.
    Frames(20);
    EXPECT_TRUE(e.gameObject().activeSelf());
    Frames(20);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(e.transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(e.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(EffectManagerTest, CountMinusOnePlaysEverySystemBelowAsAuthored) {
    EffectBase* t = MakeTemplate("MetalHitEffect", Method::Singleton, 1, 1);
    // Added to the template before the manager is built, so the copy made from it has the
    // grandchild as well.
    GameObject* grandchild = GameObject::Create("Grandchild", t->gameObject().children()[0].get());
    ConfigureSystem(*grandchild->AddComponent<ParticleSystem>());
    EffectManager* m = MakeManager({t});
    EffectBase& e = m->PlayEffect("MetalHitEffect", {}, {}, 1, -1);
    ASSERT_EQ(e.ParticleSystems().size(), 2u) << "grandchildren are not listed";
    for (const auto& ps : e.ParticleSystems()) EXPECT_TRUE(ps->isPlaying());
    // ParticleSystems() holds the root and its direct children only, so the grandchild's system is
    // reached through the hierarchy. It plays because starting the root also starts the systems
    // below it.
    auto* g = e.gameObject().children()[0]->children()[0]->GetComponent<ParticleSystem>();
    EXPECT_TRUE(g->isPlaying());
    Frames(1);
    // The authored burst of 5, and not a count taken from the play call, since -1 asks for none.
    EXPECT_EQ(e.ParticleSystems().front()->particleCount(), 5);
}

TEST_F(EffectManagerTest, CountEmitsOneFewerFromTheRootAndStartsSystemsOnlyWithChildren) {
    EffectManager* m =
        MakeManager({MakeTemplate("Alone", Method::Singleton), MakeTemplate("Family", Method::Singleton, 1, 1)});
    // A count of 5 emits 4 at once from the root. With no child system nothing is started, so the
    // particles are there although isPlaying() is false.
    EffectBase& alone = m->PlayEffect("Alone", {}, {}, 1, 5);
    auto& root = *alone.ParticleSystems().front();
    EXPECT_EQ(root.particleCount(), 4);
    EXPECT_FALSE(root.isPlaying());
    Frames(1);
    EXPECT_EQ(root.particleCount(), 4) << "the authored burst did not run";

    EffectBase& family = m->PlayEffect("Family", {}, {}, 1, 5);
    // Read before a frame runs, so these are the emitted particles alone; the burst has not fired
    // yet.
    EXPECT_EQ(family.ParticleSystems()[0]->particleCount(), 4);
    EXPECT_TRUE(family.ParticleSystems()[0]->isPlaying());
    EXPECT_TRUE(family.ParticleSystems()[1]->isPlaying());
    Frames(1);
    // The 4 emitted particles plus the authored burst of 5, which runs here because a system with
    // children is started as well.
    EXPECT_EQ(family.ParticleSystems()[0]->particleCount(), 9);

    // Well past the 0.3 s particle lifetime, about 18 frames, so the emitted particles have died
    // and the instance can end.
    Frames(30);
    EXPECT_FALSE(alone.gameObject().activeSelf()) << "an emitted-only play also ends hidden";
}

TEST_F(EffectManagerTest, PlayByTemplateUsesItsName) {
    EffectBase* t = MakeTemplate("CoinGetEffect", Method::Pool, 2);
    EffectManager* m = MakeManager({t});
    EffectBase& e = m->PlayEffect(*t, {1, 1, 1}, {}, 1, -1);
    // The template only supplies the name; what plays is instance 1, the ring's first pick, and
    // not the template itself.
    EXPECT_EQ(&e, m->effectHolders[0].instances[1].Get());
}

TEST_F(EffectManagerTest, UnknownNameAndEmptyHolderRaiseWithTheirNames) {
    // A pool of 0 still makes a holder, so its name is found and the play fails at the next stage,
    // with a different message from that of an unknown name.
    EffectManager* m = MakeManager({MakeTemplate("Empty", Method::Pool, 0)});
    EXPECT_EQ(PlayError(*m, "Missing"), "[EffectManager] There is no effect named 'Missing' in EffectManager.");
    EXPECT_EQ(PlayError(*m, "Empty"), "[EffectManager] The effect 'Empty' has no instances to play.");
}

TEST_F(EffectManagerTest, MissingTemplateIsSkippedWithAnErrorLine) {
    // Held in a Ref because the object is destroyed before the list is built; the manager then
    // receives an entry that reads as empty, where a raw pointer would dangle.
    engine::Ref<EffectBase> gone = MakeTemplate("Gone", Method::Singleton);
    EffectBase* kept = MakeTemplate("Kept", Method::Singleton);
    engine::DestroyImmediate(&gone->gameObject());
    EffectManager* m = MakeManager({gone, kept});
    // The missing template leaves no gap: Kept moves up to index 0, so holder indices match
    // template indices only when no template is missing.
    ASSERT_EQ(m->effectHolders.size(), 1u);
    EXPECT_EQ(m->effectHolders[0].name, "Kept");
    EXPECT_TRUE(Logged("[EffectManager] An effect template is missing; it is skipped."));
}

TEST_F(EffectManagerTest, DestroyedInstanceRaisesInsteadOfPlayingADeadObject) {
    EffectManager* m = MakeManager({MakeTemplate("MetalHitEffect", Method::Singleton)});
    // The list keeps its slot after the instance dies, and in a ring of one the next pick is that
    // slot again. The error is a std::runtime_error, which PlayError would not turn into text.
    engine::DestroyImmediate(&m->effectHolders[0].instances[0]->gameObject());
    EXPECT_THROW(m->PlayEffect("MetalHitEffect", {}, {}, 1, -1), std::runtime_error);
}

} // namespace
