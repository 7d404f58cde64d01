/*
 * Looks meshes up by name in a registry that is shared by the whole process. Registering takes a
 * builder function, and the result is either fitted to the unit cube or kept as built. A revision
 * number tells readers whether anything changed, so the tests check both when it moves and when it
 * must stand still. Since the registry outlives a test, the fixture resets it after each one.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/core/StaticResets.h"
#include "engine/render/MeshRegistry.h"
#include "support/MeshChecks.h"

using engine::MeshBuilder;
using engine::MeshData;
using engine::MeshRegistry;

namespace {

// A box off the origin, twice as deep as it is wide.
void Plank(MeshBuilder& b) { b.Box({3, 3, 3}, {1, 1, 2}); }
// Differs from Plank in size and place, so a replacement can be told from the mesh it replaced.
void Tile(MeshBuilder& b) { b.Box({0, 0, 0}, {1, 0.5f, 1}); }

class MeshRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::StaticResets::ResetAll(); }
};

} // namespace

TEST_F(MeshRegistryTest, ThePrimitivesAreThereAndAreUnitSized) {
    for (const char* name : {"Box", "Cube", "Quad", "Sphere", "Cylinder"}) {
        SCOPED_TRACE(name);
        const MeshData* m = MeshRegistry::Find(name);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(meshcheck::WellFormed(*m));
        EXPECT_TRUE(meshcheck::FillsTheUnitCube(*m, std::string(name) == "Quad"));
        // A quad is flat and encloses nothing, so it has no outward side to check.
        if (std::string(name) != "Quad") {
            EXPECT_TRUE(meshcheck::WindsOutward(*m));
        }
    }
}

TEST_F(MeshRegistryTest, UnknownAndEmptyNamesFindNothingAndBadRegistrationsAreRefused) {
    const auto revision = MeshRegistry::revision();
    EXPECT_EQ(MeshRegistry::Find("NoSuchMesh"), nullptr);
    EXPECT_EQ(MeshRegistry::Find(""), nullptr);
    EXPECT_FALSE(MeshRegistry::Register("", Plank));
    EXPECT_FALSE(MeshRegistry::Register("Plank", nullptr));
    EXPECT_EQ(MeshRegistry::Find("Plank"), nullptr);
    // Neither failed lookups nor refused registrations may move the revision.
    EXPECT_EQ(MeshRegistry::revision(), revision);
}

TEST_F(MeshRegistryTest, ARegisteredMeshIsFittedToTheUnitCubeOrKeptAsBuilt) {
    ASSERT_TRUE(MeshRegistry::Register("Plank", Plank));
    ASSERT_TRUE(MeshRegistry::Register("RawPlank", Plank, MeshRegistry::Fit::AsBuilt));
    EXPECT_TRUE(meshcheck::FillsTheUnitCube(*MeshRegistry::Find("Plank")));
    const meshcheck::Bounds raw = meshcheck::BoundsOf(*MeshRegistry::Find("RawPlank"));
    // The box is centred on z = 3 with a depth of 2, so unfitted it spans 2 to 4.
    EXPECT_FLOAT_EQ(raw.min.z, 2);
    EXPECT_FLOAT_EQ(raw.max.z, 4);
    EXPECT_EQ(MeshRegistry::Entries().back().name, "RawPlank") << "kept in registration order";
}

// A backend uploads again only when the revision moves.
TEST_F(MeshRegistryTest, ReplacingAMeshMovesTheRevisionAndRegisteringItAgainDoesNot) {
    MeshRegistry::Register("Plank", Plank);
    const auto count = MeshRegistry::Entries().size();
    const auto revision = MeshRegistry::revision();
    // The same name, builder and fit count as no change, yet the call still reports success.
    EXPECT_TRUE(MeshRegistry::Register("Plank", Plank));
    EXPECT_EQ(MeshRegistry::revision(), revision);

    MeshRegistry::Register("Plank", Tile, MeshRegistry::Fit::AsBuilt);
    EXPECT_NE(MeshRegistry::revision(), revision);
    EXPECT_EQ(MeshRegistry::Entries().size(), count) << "replaced in its place";
    // Half of Tile's height of 0.5, which shows that the new builder ran and that its result was
    // not fitted.
    EXPECT_FLOAT_EQ(meshcheck::BoundsOf(*MeshRegistry::Find("Plank")).max.y, 0.25f);
}

TEST_F(MeshRegistryTest, AResetLeavesOnlyThePrimitives) {
    const auto primitives = MeshRegistry::Entries().size();
    MeshRegistry::Register("Plank", Plank);
    // Read after Plank went in, so the difference found below comes from the reset alone.
    const auto revision = MeshRegistry::revision();
    engine::StaticResets::ResetAll();
    EXPECT_EQ(MeshRegistry::Find("Plank"), nullptr);
    EXPECT_EQ(MeshRegistry::Entries().size(), primitives);
    EXPECT_NE(MeshRegistry::revision(), revision);
    EXPECT_NE(MeshRegistry::Find("Box"), nullptr);
}
