/*
 * Checks how the pool manager copies its templates, hands the copies out in rotation and reports
 * bad requests. A test builds templates, passes them to a manager that fills its pools on
 * activation, and then compares the returned objects with the stored lists by address.
 * CountingPool records calls on itself, which shows whether a call reached a copy or its template.
 * The put and get forms advance one shared position per pool, so the order of calls in a test
 * decides which object is expected.
 */
#include "framework/managers/PoolManager.h"
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "framework/managers/PoolBase.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Vector3;
using Frameworks::Managers::PoolBase;
using Frameworks::Managers::PoolManager;

namespace {

// Counts its own Play and Hide calls.
class CountingPool : public PoolBase {
public:
    int plays = 0;
    int hides = 0;
    // Starts as true, so a later false proves that Play really ran, and ran while the object was
    // inactive.
    bool activeWhenPlayed = true;
    void Play() override {
        ++plays;
        activeWhenPlayed = gameObject().activeSelf();
    }
    void Hide() override { ++hides; }
};

class PoolManagerTest : public WorldFixture {
protected:
    CountingPool* Template(const std::string& name, int amount) {
        auto* p = GameObject::CreateTemplate(name)->AddComponent<CountingPool>();
        p->instanceAmount = amount;
        return p;
    }
    PoolManager* Manager(std::vector<PoolBase*> templates) {
        GameObject* g = GameObject::Create("PoolManager");
        // The manager fills its pools when it becomes active. The object stays inactive until the
        // template list is complete; otherwise the pools would be built from an empty list.
        g->SetActive(false);
        auto* m = g->AddComponent<PoolManager>();
        for (PoolBase* t : templates) m->poolObjects.emplace_back(t);
        g->SetActive(true);
        return m;
    }
    // Returns the message of an out_of_range error, or an empty string if nothing was thrown.
    // Other exception types pass through and fail the test.
    std::string Error(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(PoolManagerTest, CreationParksCopiesUnderTheManagerAndHidesTheTemplateEachTime) {
    CountingPool* bullets = Template("Bullet", 3);
    // An amount of 0 still registers the name, with an empty list. That differs from an unknown
    // name, as the error test shows.
    CountingPool* none = Template("None", 0);
    PoolManager* m = Manager({bullets, none});
    EXPECT_EQ(PoolManager::Instance.Get(), m);
    ASSERT_EQ(m->poolInstances.count("Bullet"), 1u);
    const auto& list = m->poolInstances.at("Bullet");
    ASSERT_EQ(list.size(), 3u);
    for (const auto& ref : list) {
        ASSERT_TRUE(ref);
        EXPECT_NE(ref.Get(), bullets);
        EXPECT_EQ(ref->gameObject().parent(), &m->gameObject());
        EXPECT_EQ(ref->transform().position(), Vector3(9999, 9999, 9999));
        EXPECT_TRUE(ref->gameObject().activeSelf()) << "copies are not hidden here";
    }
    EXPECT_EQ(bullets->hides, 3) << "Hide runs on the object copied, once per copy";
    EXPECT_TRUE(m->poolInstances.at("None").empty());
}

TEST_F(PoolManagerTest, LaterTemplateOfTheSameNameReplacesTheList) {
    CountingPool* a = Template("Coin", 2);
    CountingPool* b = Template("Coin", 1);
    // A copy takes over the template's counter, so 100 identifies the source. It is 100 and not
    // 101 because the copy is made before Hide runs on the template.
    b->hides = 100; // marks b's copies
    PoolManager* m = Manager({a, b});
    const auto& list = m->poolInstances.at("Coin");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(static_cast<CountingPool*>(list[0].Get())->hides, 100);
}

TEST_F(PoolManagerTest, PutObjectHandsOutSecondThirdFirstPlacedPlayedAndActive) {
    PoolManager* m = Manager({Template("Bullet", 3)});
    const auto& list = m->poolInstances.at("Bullet");
    // Copies start active, so they are switched off first; otherwise the check that Play comes
    // before activation could not hold.
    for (const auto& ref : list) ref->gameObject().SetActive(false);
    // The position moves on before an object is picked: from 0 it goes to 1, then 2, wraps to 0,
    // and returns to 1.
    const int picks[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        PoolBase& obj = m->PutObject("Bullet", {float(i), 1, 2}, {0, 45, 0});
        ASSERT_EQ(&obj, list[static_cast<std::size_t>(picks[i])].Get()) << "put " << i;
        EXPECT_EQ(obj.transform().position(), Vector3(float(i), 1, 2));
        EXPECT_NEAR(obj.transform().eulerAngles().y, 45, 1e-3f);
        EXPECT_TRUE(obj.gameObject().activeSelf());
        EXPECT_FALSE(static_cast<CountingPool&>(obj).activeWhenPlayed) << "played before it is activated";
        // Switched off again so that the fourth put, which reuses the object from the first, also
        // finds it inactive.
        obj.gameObject().SetActive(false);
    }
    EXPECT_EQ(static_cast<CountingPool*>(list[1].Get())->plays, 2);
}

TEST_F(PoolManagerTest, OtherFormsOfPutAndGet) {
    CountingPool* t = Template("Bullet", 2);
    PoolManager* m = Manager({t});
    const auto& list = m->poolInstances.at("Bullet");
    PoolBase& a = m->PutObject("Bullet", {1, 2, 3});
    EXPECT_EQ(&a, list[1].Get());
    EXPECT_NEAR(Vector3::Distance(a.transform().eulerAngles(), Vector3::Zero()), 0, 1e-3f);
    // Passing the template selects the same pool as its name and continues the same rotation:
    // index 1 went out before, so index 0 is next.
    PoolBase& b = m->PutObject(*t, {4, 5, 6}, {});
    EXPECT_EQ(&b, list[0].Get());

    // GetObject advances the rotation and calls Play as a put does, but leaves the position alone,
    // so the object still stands where the first put placed it.
    PoolBase& c = m->GetObject("Bullet");
    EXPECT_EQ(&c, list[1].Get());
    EXPECT_EQ(c.transform().position(), Vector3(1, 2, 3)) << "GetObject leaves it where it was";
    EXPECT_EQ(static_cast<CountingPool&>(c).plays, 1);
    EXPECT_EQ(&m->GetObject(*t), list[0].Get());
}

TEST_F(PoolManagerTest, UnknownNameAndEmptyPoolRaise) {
    PoolManager* m = Manager({Template("None", 0)});
    EXPECT_EQ(Error([&] { m->PutObject("Missing", {}, {}); }),
              "[PoolManager] There is no pool named 'Missing' in PoolManager.");
    EXPECT_EQ(Error([&] { m->GetObject("Missing"); }),
              "[PoolManager] There is no pool named 'Missing' in PoolManager.");
    EXPECT_EQ(Error([&] { m->PutObject("None", {}); }), "[PoolManager] The pool 'None' holds no object.");
    EXPECT_EQ(Error([&] { m->GetObject("None"); }), "[PoolManager] The pool 'None' holds no object.");
    EXPECT_EQ(m->poolInstances.count("Missing"), 0u) << "a failed lookup adds no pool";
}

TEST_F(PoolManagerTest, DestroyedPooledObjectRaisesInsteadOfReachingIt) {
    PoolManager* m = Manager({Template("Bullet", 2)});
    // Index 1 is destroyed because it is the first one handed out; with index 0 gone, the put
    // below would succeed.
    engine::DestroyImmediate(&m->poolInstances.at("Bullet")[1]->gameObject());
    // A runtime_error, not the out_of_range used for bad names, so callers can tell a dead object
    // from a missing pool.
    EXPECT_THROW(m->PutObject("Bullet", {}), std::runtime_error);
}

TEST_F(PoolManagerTest, CloneCopiesTheObjectToTheSceneRoot) {
    CountingPool* t = Template("Bullet", 0);
    PoolBase& copy = t->Clone();
    EXPECT_NE(&copy, t);
    EXPECT_FALSE(copy.gameObject().IsTemplate());
    EXPECT_EQ(copy.gameObject().parent(), nullptr);
    EXPECT_EQ(copy.gameObject().name, "Bullet");
    // Hide runs on the source after copying, so the source counts 1 and the copy keeps 0.
    EXPECT_EQ(t->hides, 1);
    EXPECT_EQ(static_cast<CountingPool&>(copy).hides, 0);
}

} // namespace
