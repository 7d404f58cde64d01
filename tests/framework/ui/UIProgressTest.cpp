/*
 * Checks that UIProgress stores its value as the x scale of the fill image, and that both reading
 * and writing raise an error while no fill is set.
 */
#include "framework/ui/UIProgress.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Components::UIProgress;

using UIProgressTest = WorldFixture;

TEST_F(UIProgressTest, TheProgressIsTheFillsXScaleAndKeepsItsOtherAxes) {
    GameObject* bar = GameObject::Create("Bar");
    auto* progress = bar->AddComponent<UIProgress>();
    GameObject* fill = GameObject::Create("Fill", bar);
    progress->fill = fill->AddComponent<Image>();
    // The y and z scales differ from each other and from 1, so a SetProgress that reset them or
    // scaled all axes alike would fail the comparison with (0.3, 0.5, 2).
    fill->transform().SetLocalScale({1, 0.5f, 2});
    EXPECT_FLOAT_EQ(progress->progress(), 1);
    progress->SetProgress(0.3f);
    EXPECT_EQ(fill->transform().localScale(), Vector3(0.3f, 0.5f, 2));
    EXPECT_FLOAT_EQ(progress->progress(), 0.3f);
}

TEST_F(UIProgressTest, WithoutAFillReadingOrWritingIsARaisedError) {
    auto* progress = GameObject::Create("Bar")->AddComponent<UIProgress>();
    EXPECT_THROW(progress->SetProgress(0.5f), NullReferenceError);
    EXPECT_THROW((void)progress->progress(), NullReferenceError);
}
