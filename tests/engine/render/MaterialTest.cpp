/*
 * Exercises a material's named properties, its main colour, and the two ways of copying it. Float
 * and colour properties appear when first set, and reading one that is absent gives a default
 * instead of failing. Instantiate makes a new object with its own identity, while
 * CopyPropertiesFrom overwrites an existing material but leaves its name.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

namespace {

using engine::Color;
using engine::Material;

TEST(MaterialTest, FloatPropertiesAreAddedThenOverwrittenInPlace) {
    Material m("Line", "Unlit/Alpha");
    EXPECT_FALSE(m.HasProperty("_Alpha"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 0.0f);

    m.SetFloat("_Alpha", 0.25f);
    m.SetFloat("_Hue", 0.5f);
    m.SetFloat("_Alpha", 1.0f);
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_TRUE(m.HasFloat("_Hue"));
    EXPECT_EQ(m.GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(m.GetFloat("_Hue"), 0.5f);
    // Names must match in full; a prefix of an existing property is not enough.
    EXPECT_FALSE(m.HasFloat("_Alph"));
}

TEST(MaterialTest, ColorPropertyNamedColorIsTheMainColour) {
    Material m;
    EXPECT_TRUE(m.HasProperty(Material::COLOR_PROPERTY));
    // This name writes the color field itself, so the two can't drift apart. Other colour names
    // are stored separately.
    m.SetColor("_Color", Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m.color, Color(1, 0, 0, 0.5f));
    m.SetColor("_EmissionColor", Color::Blue());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Blue());
    // A missing colour reads white, while a missing float reads 0.
    EXPECT_EQ(m.GetColor("_Missing"), Color::White());
    EXPECT_FALSE(m.HasFloat("_EmissionColor"));
}

TEST(MaterialTest, CopyIsAnIndependentInstanceWithItsOwnIdentity) {
    auto original = Material::Create("HSB", "UI/HSB");
    original->SetFloat("_Hue", 0.1f);
    original->mainTexture = "Round";

    auto copy = Material::Instantiate(*original);
    EXPECT_EQ(copy->name, "HSB (Instance)");
    EXPECT_EQ(copy->shader, "UI/HSB");
    EXPECT_EQ(copy->mainTexture, "Round");
    EXPECT_EQ(copy->GetFloat("_Hue"), 0.1f);
    EXPECT_NE(copy->Handle(), original->Handle());

    copy->SetFloat("_Hue", 0.9f);
    copy->SetFloat("_Brightness", 2.0f);
    EXPECT_EQ(original->GetFloat("_Hue"), 0.1f);
    EXPECT_FALSE(original->HasProperty("_Brightness"));

    // The suffix is added each time, even to a name that already has it.
    EXPECT_EQ(Material::Instantiate(*copy)->name, "HSB (Instance) (Instance)");
}

TEST(MaterialTest, CopyPropertiesKeepsTheName) {
    Material a("A", "S1"), b("B", "S2");
    a.SetFloat("_Alpha", 0.3f);
    a.color = Color::Green();
    b.CopyPropertiesFrom(a);
    EXPECT_EQ(b.name, "B");
    EXPECT_EQ(b.shader, "S1");
    EXPECT_EQ(b.GetFloat("_Alpha"), 0.3f);
    EXPECT_EQ(b.color, Color::Green());
    // Copying from itself must keep the values, which clearing the target before reading the
    // source would lose.
    b.CopyPropertiesFrom(b);
    EXPECT_EQ(b.GetFloat("_Alpha"), 0.3f);
}

TEST(MaterialTest, ReferencesReadNullOnceTheLastOwnerLetsGo) {
    auto m = Material::Create("Temp");
    engine::Ref<Material> ref(m.get());
    EXPECT_TRUE(ref.IsAlive());
    // m is the sole owner, as a Ref watches the material without keeping it alive.
    m.reset();
    EXPECT_FALSE(ref.IsAlive());
}

} // namespace
