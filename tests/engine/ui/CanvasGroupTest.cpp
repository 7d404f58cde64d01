/*
 * Checks how alpha, raycast blocking and interactability combine for an element that sits below
 * several canvas groups. The fixture builds one chain, canvas to screen to panel to label, with a
 * group on the screen and another on the panel but none on the label. Each test writes the fields
 * of those two groups and then asks the static CanvasGroup functions about an object in the chain,
 * so the results depend on what the walk up the parents picks up.
 */
#include <gtest/gtest.h>
#include <limits>
#include "support/CanvasFixture.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

class CanvasGroupTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        screen = MakeRect("Screen", canvas, Stretch());
        panel = MakeRect("Panel", screen, Stretch());
        label = MakeImage("Label", panel, Centered({10, 10}));
        screenGroup = screen->AddComponent<CanvasGroup>();
        panelGroup = panel->AddComponent<CanvasGroup>();
    }
    GameObject *screen = nullptr, *panel = nullptr, *label = nullptr;
    CanvasGroup *screenGroup = nullptr, *panelGroup = nullptr;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
    screenGroup->alpha = 0.5f;
    panelGroup->alpha = 0.4f;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.2f);
    // The walk goes upwards from the object asked about, so the screen sees its own 0.5 and not
    // the panel's 0.4 below it.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*screen), 0.5f);

    auto* image = label->GetComponent<Image>();
    image->color = {1, 0, 0, 0.5f};
    const Color c = image->EffectiveColor();
    // The colour's own alpha is multiplied by the group alpha: 0.5 * (0.5 * 0.4) = 0.1.
    EXPECT_FLOAT_EQ(c.a, 0.1f);
    EXPECT_FLOAT_EQ(c.r, 1.0f) << "only the alpha is multiplied";
}

TEST_F(CanvasGroupTest, DisabledGroupsAndIgnoredParentsDropOut) {
    screenGroup->alpha = 0.5f;
    panelGroup->alpha = 0.4f;
    panelGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.5f);
    panelGroup->SetEnabled(true);
    panelGroup->ignoreParentGroups = true;
    // The group that ignores its parents still counts itself; what drops out is the screen's 0.5
    // above it.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.4f);
}

TEST_F(CanvasGroupTest, AlphaIsReadWithinZeroToOne) {
    screenGroup->alpha = 3;
    panelGroup->alpha = 0.5f;
    // The stored 3 is read as 1, so the product is 1 * 0.5. Without the clamp it would be 1.5.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.5f);
    screenGroup->alpha = -1;
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.0f);
    screenGroup->alpha = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*label), 0.0f);
}

TEST_F(CanvasGroupTest, BlockingAndInteractableComeFromAnyGroupAbove) {
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*label));
    screenGroup->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(*label));
    panelGroup->ignoreParentGroups = true;
    // The panel's own blocksRaycasts is untouched, and the screen's false no longer reaches the
    // label.
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*label));

    panelGroup->interactable = false;
    EXPECT_FALSE(CanvasGroup::Interactable(*label));
    EXPECT_TRUE(CanvasGroup::Interactable(*screen));
}

} // namespace
