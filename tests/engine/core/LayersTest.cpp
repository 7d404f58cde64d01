/*
 * Checks the table that names the layers 0 to 31 and turns them into bit masks. Built-in names are
 * there from the start, Register gives a new name the first free user layer, and Define claims a
 * chosen one. The table is static state shared by the tests, so the fixture resets it after each
 * of them.
 */
#include "engine/core/Layers.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include "engine/core/StaticResets.h"

using engine::Layers;

class LayersTest : public ::testing::Test {
protected:
    void TearDown() override { engine::StaticResets::ResetAll(); }
};

TEST_F(LayersTest, BuiltInNamesAndIndices) {
    struct Case {
        const char* name;
        int layer;
    };
    for (Case c :
         {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4}, Case{"UI", 5}}) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
    }
    // Unknown names give -1, because 0 is a real layer.
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(3), "");
}

TEST_F(LayersTest, OutOfRangeLayersHaveNoNameAndNoBit) {
    for (int layer : {-1, 32, 1000}) {
        EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
        // Shifting a 32-bit value by a negative amount or by 32 and more is undefined in C++, so
        // these layers must give an empty mask without a shift. Layer 31 is the last with a bit,
        // the topmost.
        EXPECT_EQ(Layers::MaskOf(layer), 0u) << layer;
    }
    EXPECT_EQ(Layers::MaskOf(31), 0x80000000u);
}

TEST_F(LayersTest, RegisterTakesFirstFreeUserLayerAndIsIdempotent) {
    const int obstacle = Layers::Register("Obstacle");
    EXPECT_EQ(obstacle, Layers::FIRST_USER_LAYER);
    EXPECT_EQ(Layers::Register("Obstacle"), obstacle);
    EXPECT_EQ(Layers::Register("Knife"), obstacle + 1);
    // A built-in name returns its own layer and uses up no user layer.
    EXPECT_EQ(Layers::Register("Default"), 0);
    // An unknown name adds no bit and does not fail the call; "Default" is layer 0 and gives the
    // 1.
    EXPECT_EQ(Layers::GetMask("Obstacle", "Default", "Nope"), (1u << obstacle) | 1u);
    EXPECT_EQ(Layers::GetMask({"Knife"}), 1u << (obstacle + 1));
}

TEST_F(LayersTest, RegisterFailsWhenFullOrNameless) {
    // Takes every user layer, so the next new name finds none free.
    for (int i = Layers::FIRST_USER_LAYER; i < Layers::COUNT; ++i) Layers::Register("L" + std::to_string(i));
    EXPECT_THROW(Layers::Register("OneTooMany"), std::length_error);
    EXPECT_THROW(Layers::Register(""), std::invalid_argument);
}

TEST_F(LayersTest, DefineChecksRangeAndDuplicates) {
    Layers::Define(20, "Water2");
    EXPECT_EQ(Layers::NameToLayer("Water2"), 20);
    Layers::Define(20, "Water2"); // same name, same layer: fine
    EXPECT_THROW(Layers::Define(21, "Water2"), std::invalid_argument);
    // Layer 4 belongs to a built-in name and 32 is past the end; both are refused as out of range.
    EXPECT_THROW(Layers::Define(4, "Pond"), std::out_of_range);
    EXPECT_THROW(Layers::Define(32, "Pond"), std::out_of_range);
    EXPECT_THROW(Layers::Define(22, ""), std::invalid_argument);
}

TEST_F(LayersTest, ResetKeepsOnlyBuiltIns) {
    Layers::Register("Obstacle");
    engine::StaticResets::ResetAll();
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), -1);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}
