/*
 * Checks that the level manager keeps a single live level, made as a copy of a template. A load
 * marks the current level for destruction, then copies the chosen template and creates the copy
 * before returning; the replaced level goes away when the frame ends, so tests run a frame before
 * counting live levels. When the manager itself is created, it removes the levels already in the
 * scene. The test level writes its hooks to a journal that shows which levels were created, took
 * part in a frame or were destroyed.
 */
#include "framework/managers/LevelManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "support/WorldFixture.h"

using namespace Frameworks::Managers;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// A level that tells which template it came from and writes its hooks to a journal.
class TestLevel : public LevelBase {
public:
    int templateId = -1;
    std::vector<std::string>* journal = nullptr;

    void OnCreate() override { Note("create"); }
    void OnFirstFrame() override { Note("first"); }
    void OnDestroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) {
        // The journal is optional because some tests place levels without one. Copies carry the
        // template's name and journal pointer, so their lines start with a name such as Level0.
        if (journal) journal->push_back(gameObject().name + ":" + what);
    }
};

class LevelManagerTest : public WorldFixture {
protected:
    GameObject* MakeTemplate(int id, Vector3 position = {}, Vector3 euler = {}) {
        GameObject* t = GameObject::CreateTemplate("Level" + std::to_string(id));
        t->transform().SetPosition(position);
        t->transform().SetEulerAngles(euler);
        auto* level = t->AddComponent<TestLevel>();
        level->templateId = id;
        level->journal = &journal;
        // A child gives the copy test something to count, to show that the hierarchy below the
        // root is copied too.
        GameObject::Create("Target", t);
        return t;
    }
    LevelManager* MakeManager(int templateCount) {
        auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        for (int i = 0; i < templateCount; ++i)
            manager->levels.emplace_back(MakeTemplate(i)->GetComponent<TestLevel>());
        return manager;
    }
    // Searches the world instead of asking the manager, so a level that was replaced but is still
    // alive is found as well.
    std::vector<TestLevel*> LiveLevels() const { return world->FindObjectsOfType<TestLevel>(); }

    std::vector<std::string> journal;
};

int TemplateOf(const LevelManager& manager) {
    // The cast gives null for an empty reference and for a level of another class, so both cases
    // come back as -1.
    auto* level = dynamic_cast<TestLevel*>(manager.currentLevel.Get());
    return level ? level->templateId : -1;
}

} // namespace

TEST_F(LevelManagerTest, PlayerLevelsCycleThroughTheTemplates) {
    LevelManager* manager = MakeManager(3);
    ASSERT_EQ(manager->levelCount(), 3);
    EXPECT_EQ(LevelManager::Instance.Get(), manager);
    EXPECT_FALSE(manager->currentLevel) << "no level before the first load";

    const int expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE("player level " + std::to_string(level));
        // Player levels count from 1 and template indices from 0: level 4 gives (4 - 1) % 3 = 0,
        // the first template again.
        manager->LoadLevel((level - 1) % manager->levelCount());
        EXPECT_EQ(TemplateOf(*manager), expected[level - 1]);
        // From the second load on, the replaced level is still alive until this frame ends;
        // counting before it would find two.
        Frames(1);
        ASSERT_EQ(LiveLevels().size(), 1u);
        EXPECT_EQ(LiveLevels()[0], manager->currentLevel.Get());
    }
    for (const auto& templ : manager->levels)
        EXPECT_TRUE(templ->gameObject().IsTemplate()) << "templates stay untouched";
}

TEST_F(LevelManagerTest, CopyIsAtTheSceneRootWithTheTemplatesPoseAndIsCreatedDuringTheLoad) {
    auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    GameObject* templ = MakeTemplate(0, {1, 2, 3}, {0, 90, 0});
    manager->levels.emplace_back(templ->GetComponent<TestLevel>());

    manager->LoadLevel(0);

    ASSERT_TRUE(manager->currentLevel);
    GameObject& copy = manager->currentLevel->gameObject();
    EXPECT_NE(&copy, templ);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.scene(), scene);
    EXPECT_EQ(copy.children().size(), 1u) << "the whole template is copied";
    const Vector3 p = copy.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 90, 1e-3);
    // No frame has run since the load, so the create line proves that the copy was created inside
    // LoadLevel, and the missing first line that it has not yet taken part in a frame.
    EXPECT_EQ(journal, std::vector<std::string>{"Level0:create"});
}

TEST_F(LevelManagerTest, TwoLoadsInOneFrameLeaveOnlyTheSecondCopy) {
    LevelManager* manager = MakeManager(3);
    manager->LoadLevel(0);
    // Keeps a handle on the first copy, since currentLevel is about to point at the second.
    Ref<LevelBase> first = manager->currentLevel;
    manager->LoadLevel(1);

    EXPECT_EQ(LiveLevels().size(), 2u) << "the replaced level lives until the frame ends";
    Frames(1);

    EXPECT_FALSE(first);
    ASSERT_EQ(LiveLevels().size(), 1u);
    EXPECT_EQ(TemplateOf(*manager), 1);
    std::vector<std::string> destroyed;
    // The journal also holds create and first lines, so only the destroyed ones are kept. Exactly
    // one may be left: the second copy must survive, and the first must not be destroyed twice.
    for (const auto& line : journal)
        if (line.find(":destroyed") != std::string::npos) destroyed.push_back(line);
    EXPECT_EQ(destroyed, std::vector<std::string>{"Level0:destroyed"});
}

TEST_F(LevelManagerTest, LoadingATemplateDirectlyReplacesTheCurrentLevel) {
    LevelManager* manager = MakeManager(2);
    manager->LoadLevel(0);
    // Passes the template itself instead of its index; the current level has to be replaced in the
    // same way.
    manager->LoadLevel(*manager->levels[1]);
    Frames(1);
    ASSERT_EQ(LiveLevels().size(), 1u);
    EXPECT_EQ(TemplateOf(*manager), 1);
}

TEST_F(LevelManagerTest, IndexOutOfRangeFailsAfterDestroyingTheCurrentLevel) {
    LevelManager* manager = MakeManager(3);
    manager->LoadLevel(2);
    for (int bad : {3, -1}) {
        SCOPED_TRACE(bad);
        // The index is checked only after the current level has been given up, so a failed load
        // leaves no level. The second round fails the same way with that level already on its way
        // out.
        EXPECT_THROW(manager->LoadLevel(bad), std::out_of_range);
    }
    Frames(1);
    EXPECT_TRUE(LiveLevels().empty());
    EXPECT_FALSE(manager->currentLevel);
}

TEST_F(LevelManagerTest, UnsetTemplateIsAnError) {
    auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // The index is valid but the entry is empty, so the error is std::invalid_argument and not
    // std::out_of_range.
    manager->levels.emplace_back(nullptr);
    EXPECT_THROW(manager->LoadLevel(0), std::invalid_argument);
    EXPECT_TRUE(LiveLevels().empty());
}

TEST_F(LevelManagerTest, EachLoadIsTracedWithItsTemplateIndex) {
    // Capture has to be on before the load, or its record would not be kept.
    engine::Trace::SetCapture(true);
    LevelManager* manager = MakeManager(3);
    manager->LoadLevel(2);
    std::vector<int> indices;
    // Other kinds of trace records are skipped, so the test holds whatever else is traced during
    // the load.
    for (const auto& record : engine::Trace::Captured())
        if (record["kind"] == "level") indices.push_back(record["index"].get<int>());
    EXPECT_EQ(indices, std::vector<int>{2});
}

TEST_F(LevelManagerTest, LevelsPlacedInTheSceneAreGoneBeforeTheFirstFrame) {
    // The manager is made first and the levels after it, the opposite order to the test below, so
    // both orders are covered.
    world->RegisterScene("Main", [this](engine::Scene&) {
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        for (const char* name : {"PlacedA", "PlacedB"}) {
            GameObject* placed = GameObject::Create(name);
            placed->AddComponent<TestLevel>()->journal = &journal;
            // A level nested in another goes with its parent.
            GameObject::Create(std::string(name) + "Inner", placed)->AddComponent<TestLevel>()->journal = &journal;
        }
    });
    world->LoadScene("Main");
    Frames(1); // the scene is built and created at the end of this frame

    EXPECT_TRUE(LiveLevels().empty());
    Frames(2);
    // A first line would mean that a placed level lived long enough to run a frame; create and
    // destroyed lines are allowed.
    for (const auto& line : journal) EXPECT_EQ(line.find(":first"), std::string::npos) << line << " took part in play";
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_FALSE(LevelManager::Instance->currentLevel);
}

TEST_F(LevelManagerTest, LevelCreatedBeforeTheManagerIsRemovedToo) {
    GameObject* placed = GameObject::Create("Placed");
    placed->AddComponent<TestLevel>();
    Ref<GameObject> handle(placed);
    GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // Checked without running a frame: the level is destroyed inside the manager's creation step,
    // not at the end of the frame.
    EXPECT_FALSE(handle);
}

TEST_F(LevelManagerTest, LevelOnTheManagersOwnObjectDoesNotPullTheManagerAwayMidStep) {
    GameObject* holder = GameObject::Create("LevelManager");
    // Inactive while both components are added, so their creation steps run together at SetActive,
    // with the level and the manager on the same object.
    holder->SetActive(false);
    holder->AddComponent<TestLevel>();
    holder->AddComponent<LevelManager>();
    Ref<GameObject> handle(holder);
    holder->SetActive(true);
    EXPECT_TRUE(handle) << "destroyed at the end of the frame, not inside its own creation step";
    Frames(1);
    // The level's object is also the manager's, so the manager goes with it once the frame has
    // ended.
    EXPECT_FALSE(handle);
}
