/*
 * Checks the row of knife icons: ten copies of a template icon are made under the holder when it
 * becomes active, and setting a count then only switches them on or off. The template, its
 * position and the spacing must therefore be set before activation.
 */
#include "game/KnifeIcon.h"
#include "game/KnifeIconHolder.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class KnifeIcons : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameObject* iconTemplate = GameObject::CreateTemplate("KnifeIcon");
        // The holder copies its icons at creation, so the template is set first.
        GameObject* g = GameObject::Create("KnifeIconHolder");
        g->SetActive(false);
        holder = g->AddComponent<KnifeIconHolder>();
        holder->knifeIconPrefab = iconTemplate->AddComponent<KnifeIcon>();
        iconTemplate->transform().SetLocalPosition({1, 2, 0});
        holder->iconSpacing = {0.5f, 0, 0};
        g->SetActive(true);
    }
    int Shown() const {
        int n = 0;
        // A destroyed icon leaves an empty reference in the list, so it is tested before use. Each
        // active icon adds one.
        for (const auto& icon : holder->knifeIcons)
            if (icon) n += icon->gameObject().activeSelf();
        return n;
    }
    KnifeIconHolder* holder = nullptr;
};

} // namespace

TEST_F(KnifeIcons, TenIconsAreMadeUnderTheHolder) {
    ASSERT_EQ(holder->knifeIcons.size(), 10u);
    for (const auto& icon : holder->knifeIcons) {
        ASSERT_TRUE(icon.IsAlive());
        EXPECT_EQ(icon->gameObject().parent(), &holder->gameObject());
        EXPECT_FALSE(icon->gameObject().IsTemplate());
    }
    EXPECT_EQ(holder->knifeIcons[0]->transform().localPosition(), Vector3(1, 2, 0));
    // Icon i sits at the template's position plus i spacings, so the last is at 1 + 9 * 0.5 = 5.5.
    EXPECT_EQ(holder->knifeIcons[9]->transform().localPosition(), Vector3(5.5f, 2, 0)) << "laid out in a row";
}

TEST_F(KnifeIcons, TheFirstCountIconsShowAndNeverMoreThanTen) {
    // The counts fall from case to case, so icons shown earlier have to be hidden again. Counts
    // above ten show all ten and negative ones none.
    const struct {
        int count, shown;
    } cases[] = {{100, 10}, {11, 10}, {10, 10}, {9, 9}, {3, 3}, {1, 1}, {0, 0}, {-4, 0}};
    for (const auto& c : cases) {
        holder->SetKnifeCount(c.count);
        EXPECT_EQ(Shown(), c.shown) << "count " << c.count;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(holder->knifeIcons[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < c.shown)
                << "count " << c.count << ", icon " << i;
    }
}

TEST_F(KnifeIcons, AHolderWithoutATemplateShowsNothingAndDoesNotFail) {
    GameObject* g = GameObject::Create("Empty");
    auto* empty = g->AddComponent<KnifeIconHolder>();
    // Without icons there is nothing to switch, but the count itself is still stored.
    empty->SetKnifeCount(5);
    EXPECT_TRUE(empty->knifeIcons.empty());
    EXPECT_EQ(empty->knifeCount(), 5);
}

TEST_F(KnifeIcons, AnIconDestroyedByTheSceneIsSkipped) {
    // Empties one slot within the first ten, so a count of 10 reaches it and 9 icons remain to be
    // shown.
    world->DestroyImmediate(&holder->knifeIcons[2]->gameObject());
    holder->SetKnifeCount(10);
    EXPECT_EQ(Shown(), 9);
}
