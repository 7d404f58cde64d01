/*
 * Builds an area indicator with a sign template in code and checks how Reset lays out its signs
 * and how a sign reacts to Clear. Reset replaces the old signs with copies of the template,
 * numbers them from 1, spreads them over 600 units and sets the progress back to zero. The fixture
 * wires the template first and then hands it to the indicator, so a test can call Reset straight
 * away.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ScreensFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "game/screens/AreaIndicator.h"

using namespace engine;

namespace {

class AreaIndicatorTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameObject* t = GameObject::CreateTemplate("AreaSign");
        auto* rt = t->AddComponent<RectTransform>();
        rt->SetSizeDelta({80, 80});
        auto* sign = t->AddComponent<AreaSign>();
        // The template points to its own parts. Copies must end up with references to theirs,
        // since Xs reads a different position through each sign's rectTransform.
        sign->rectTransform = rt;
        GameObject* fill = GameObject::Create("Fill", t);
        fill->AddComponent<RectTransform>();
        sign->fill = fill->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label", t);
        label->AddComponent<RectTransform>();
        sign->text = label->AddComponent<Text>();
        sign->effect = GameObject::Create("Effect", t)->AddComponent<ParticleSystem>();
        // Kept from starting by itself, so that a playing effect proves that Clear started it.
        sign->effect->main.playOnAwake = false;

        GameObject* g = MakeRect("Areas", canvas, Centered({600, 100}));
        indicator = g->AddComponent<AreaIndicator>();
        indicator->areaSignPrefab = sign;
        indicator->fill = MakeImage("Bar", g, Stretch())->GetComponent<Image>();
        indicator->fill->type = Image::Type::Filled;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto& s : indicator->areaSigns) xs.push_back(s->rectTransform->anchoredPosition().x);
        return xs;
    }
    AreaIndicator* indicator = nullptr;
};

TEST_F(AreaIndicatorTest, ResetSpreadsNumberedSignsOverSixHundredUnits) {
    // A value other than zero first, or the reset of the progress would not show.
    indicator->SetProgress(0.7f);
    indicator->Reset(3);
    // Three signs leave two gaps, so the step is 600 / 2 = 300.
    EXPECT_EQ(Xs(), (std::vector<float>{0, 300, 600}));
    for (int i = 0; i < 3; ++i) {
        AreaSign& s = *indicator->areaSigns[i];
        EXPECT_EQ(s.text->text(), std::to_string(i + 1));
        EXPECT_EQ(s.gameObject().parent(), &indicator->gameObject());
        EXPECT_FLOAT_EQ(s.transform().localScale().x, AreaSign::REST_SCALE);
    }
    EXPECT_EQ(indicator->progress(), 0);
}

TEST_F(AreaIndicatorTest, ALoneSignSitsAtZero) {
    // With one sign there are no gaps to divide the width by, so this case is pinned on its own.
    indicator->Reset(1);
    EXPECT_EQ(Xs(), (std::vector<float>{0}));
}

TEST_F(AreaIndicatorTest, ResetDestroysTheOldSignsAndZeroMakesNone) {
    indicator->Reset(4);
    // Copies the Refs, as Reset empties the indicator's list while the test still needs the old
    // signs.
    std::vector<Ref<AreaSign>> old = indicator->areaSigns;
    indicator->SetProgress(1);
    indicator->Reset(0);
    EXPECT_TRUE(indicator->areaSigns.empty());
    EXPECT_EQ(indicator->progress(), 0);
    // The old signs are checked a frame later, when their destruction has taken effect.
    Frames(1);
    for (const auto& s : old) EXPECT_FALSE(s.IsAlive());
    // A negative count behaves like zero and leaves the list empty.
    indicator->Reset(-2);
    EXPECT_TRUE(indicator->areaSigns.empty());
}

TEST_F(AreaIndicatorTest, ClearMarksTheSignAndSettlesItsScale) {
    indicator->Reset(2);
    AreaSign& s = *indicator->areaSigns[1];
    s.Clear();
    EXPECT_TRUE(s.effect->isPlaying());
    EXPECT_EQ(s.fill->color, Color(1, 0, 0, 1));
    EXPECT_EQ(s.text->color, Color(1, 1, 1, 1));
    // The scale jumps to 1.4 within the call and has settled at 1.1 by 0.6 s later.
    EXPECT_FLOAT_EQ(s.transform().localScale().x, 1.4f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(s.transform().localScale().x, 1.1f);
}

} // namespace
