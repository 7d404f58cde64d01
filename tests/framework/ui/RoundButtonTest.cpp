/*
 * Runs the same checks on RoundButton and RoundTag, which both tint an image through a private
 * copy of a template material. Enabling a widget makes the copy, writes the widget's Hue,
 * Saturation and Brightness into it and hands it to the image. The template is shared between
 * widgets and must never change.
 */
#include <gtest/gtest.h>
#include <memory>
#include "support/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RoundButton.h"
#include "framework/ui/RoundTag.h"

using namespace engine;
using namespace Frameworks::UI::Prefabs;

namespace {

class RoundWidgetTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        auto m = Material::Create("HSB", "UI/HSB");
        // Differs from the widget's 0.25, so a copy that missed the fields, or a write into the
        // template, would show.
        m->SetFloat(RoundTag::HUE, 0.5f);
        hsb = m;
    }
    // Fields are filled while the object is inactive, because activating it enables the widget and
    // that is when they are read. Each call overwrites the image member, so check a widget before
    // making the next one.
    template <class T>
    T* Make() {
        GameObject* g = GameObject::Create("Widget");
        g->SetActive(false);
        g->AddComponent<RectTransform>();
        image = g->AddComponent<Image>();
        T* w = g->AddComponent<T>();
        w->HSBMaterial = hsb;
        w->Hue = 0.25f;
        w->Saturation = 0.5f;
        w->Brightness = 2;
        g->SetActive(true);
        return w;
    }
    std::shared_ptr<const Material> hsb;
    Image* image = nullptr;
};

template <class T>
void ExpectOwnCopyPerEnabling(T* w, Image* image, const std::shared_ptr<const Material>& hsb) {
    EXPECT_EQ(w->image.Get(), image) << "the image on the same object";
    // Asserted rather than expected, because the lines below dereference the material.
    ASSERT_NE(w->material, nullptr);
    EXPECT_EQ(image->material, w->material) << "the image draws with the widget's copy";
    EXPECT_NE(w->material.get(), hsb.get());
    EXPECT_EQ(w->material->shader, "UI/HSB");
    EXPECT_FLOAT_EQ(w->materialHue(), 0.25f);
    EXPECT_FLOAT_EQ(w->materialSaturation(), 0.5f);
    EXPECT_FLOAT_EQ(w->materialBrightness(), 2);
    EXPECT_FLOAT_EQ(hsb->GetFloat(RoundTag::HUE), 0.5f) << "the template is left alone";

    // The setter changes the current copy and leaves the Hue field at 0.25. Enabling again starts
    // from the field, so the 0.9 is lost.
    w->SetMaterialHue(0.9f);
    EXPECT_FLOAT_EQ(w->Hue, 0.25f) << "the properties write the material only";
    const Material* first = w->material.get();
    w->SetEnabled(false);
    w->SetEnabled(true);
    EXPECT_NE(w->material.get(), first) << "enabling again makes another copy";
    EXPECT_EQ(image->material, w->material);
    EXPECT_FLOAT_EQ(w->materialHue(), 0.25f);
}

TEST_F(RoundWidgetTest, EachEnablingTakesAFreshCopyWithTheFields) {
    RoundButton* button = Make<RoundButton>();
    ExpectOwnCopyPerEnabling(button, image, hsb);
    RoundTag* tag = Make<RoundTag>();
    ExpectOwnCopyPerEnabling(tag, image, hsb);
}

TEST_F(RoundWidgetTest, WithoutTheTemplateEnablingFailsWithAMessage) {
    // Make passes this null on to the widget, so enabling has nothing to copy: it logs the message
    // and leaves the material null.
    hsb = nullptr;
    RoundTag* tag = Make<RoundTag>();
    EXPECT_EQ(tag->material, nullptr);
    EXPECT_TRUE(Logged("[RoundTag] HSBMaterial is not set on 'Widget'."));
    EXPECT_FLOAT_EQ(tag->materialHue(), 0) << "no material reads 0";
}

} // namespace
