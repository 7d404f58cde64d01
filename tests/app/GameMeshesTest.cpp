#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "app/GameMeshes.h"
#include "engine/render/MeshRegistry.h"
#include "support/MeshChecks.h"

using engine::MeshData;
using engine::MeshRegistry;

namespace {

// The registered mesh of that name (the game's registered first), or an empty one.
MeshData Built(std::string_view name) {
    GameMeshes::Register();
    const MeshData* m = MeshRegistry::Find(name);
    EXPECT_NE(m, nullptr) << name;
    return m ? *m : MeshData{};
}

bool IsStage(std::string_view name) { return name == "Floor" || name == "Backdrop"; }

} // namespace

TEST(GameMeshesTest, EveryNamedMeshIsRegisteredAsAWellFormedTriangleList) {
    ASSERT_FALSE(GameMeshes::Names().empty());
    for (std::string_view name : GameMeshes::Names()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(meshcheck::WellFormed(Built(name)));
    }
}

TEST(GameMeshesTest, RegisteringAgainChangesNothing) {
    GameMeshes::Register();
    const auto revision = MeshRegistry::revision();
    const MeshData* knife = MeshRegistry::Find("Knife");
    GameMeshes::Register();
    EXPECT_EQ(MeshRegistry::revision(), revision);
    EXPECT_EQ(MeshRegistry::Find("Knife"), knife);
}

// A material's colour must have something to paint on every object mesh,
// and the details must keep theirs (a red apple's leaf stays green).
TEST(GameMeshesTest, ObjectMeshesHaveAMainSurfaceAndTheirDetailsKeepTheirColour) {
    for (std::string_view name : GameMeshes::Names()) {
        if (IsStage(name)) continue;
        SCOPED_TRACE(std::string(name));
        const MeshData m = Built(name);
        EXPECT_TRUE(std::any_of(m.vertices.begin(), m.vertices.end(), [](const auto& v) { return v.a == 255; }));
    }
    const MeshData apple = Built("Apple");
    EXPECT_TRUE(std::any_of(apple.vertices.begin(), apple.vertices.end(), [](const auto& v) {
        return v.a == 0 && v.g > v.r;
    })) << "a green leaf that no tint paints";
}

TEST(GameMeshesTest, TheBrickWindsEveryFaceWithItsOuterSideInFront) {
    EXPECT_TRUE(meshcheck::WindsOutward(Built("Brick")));
}

// The object's scale is the model's size: every object mesh fills the unit cube exactly.
TEST(GameMeshesTest, ObjectMeshesFillTheUnitCube) {
    for (std::string_view name : GameMeshes::Names()) {
        if (IsStage(name)) continue;
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(meshcheck::FillsTheUnitCube(Built(name)));
    }
}

// A cut half shows the inside where it was cut: the bottom of a top half,
// the top of a bottom half, in a colour of its own.
TEST(GameMeshesTest, CutHalvesShowTheirInsideOnTheCutFace) {
    struct Case {
        const char* name;
        float cutY;
    };
    for (const Case& c :
         {Case{"AppleTop", -0.5f}, Case{"AppleBottom", 0.5f}, Case{"CarrotTop", -0.5f}, Case{"CarrotBottom", 0.5f}}) {
        SCOPED_TRACE(c.name);
        const MeshData m = Built(c.name);
        int onCut = 0;
        for (const auto& v : m.vertices)
            if (std::abs(v.y - c.cutY) < 1e-5f && v.a == 0) ++onCut;
        EXPECT_GT(onCut, 8);
    }
}

// Each half is fitted to the unit cube on its own, so the apple's two halves
// meet edge to edge only if their cut faces come out the same width; a wider
// one shows its flesh round the whole apple as a pale seam.
TEST(GameMeshesTest, TheAppleHalvesMeetEdgeToEdge) {
    auto cutWidth = [](std::string_view name, float cutY) {
        float widest = 0;
        for (const auto& v : Built(name).vertices)
            if (std::abs(v.y - cutY) < 1e-5f) widest = std::max(widest, std::hypot(v.x, v.z));
        return widest;
    };
    const float top = cutWidth("AppleTop", -0.5f), bottom = cutWidth("AppleBottom", 0.5f);
    EXPECT_GT(top, 0.4f);
    EXPECT_NEAR(top, bottom, 0.002f);
}
