/*
 * Tests a wall that breaks into pieces. When the wall is activated, its direct children with a
 * mesh become pieces with a body and a collider, held still until Break. Break detaches them, sets
 * them moving and schedules their removal two seconds later. The tests step time around that
 * moment and also cover a wall without pieces and a piece destroyed early.
 */
#include "engine/render/MeshRenderer.h"
#include "game/Breakable.h"
#include "game/BreakablePiece.h"
#include "game/DisposableObject.h"
#include "game/HitObjectFixture.h"

using namespace engine;

namespace {

class BreakableWall : public HitObjectFixture {
protected:
    // A wall at (0, 1.5, 8) whose children are named by `kinds`: 'm' has a
    // mesh renderer, '-' has none.
    Breakable* Make(const char* kinds) {
        GameObject* g = GameObject::Create("Breakable");
        // The wall stays inactive while it is put together, so that its start-up code finds the
        // children in place when it is activated below.
        g->SetActive(false);
        g->transform().SetPosition({0, 1.5f, 8});
        auto* b = g->AddComponent<Breakable>();
        for (int i = 0; kinds[i]; ++i) {
            GameObject* child = GameObject::Create(std::string("Part") + std::to_string(i), g);
            child->transform().SetLocalPosition({static_cast<float>(i) - 1, 0, 0});
            if (kinds[i] == 'm') child->AddComponent<MeshRenderer>();
            // Even a '-' part gets a mesh one level down, so a search that went below the direct
            // children would find too many.
            GameObject::Create("Deeper", child)->AddComponent<MeshRenderer>();
        }
        g->SetActive(true);
        return b;
    }
};

} // namespace

TEST_F(BreakableWall, DirectChildrenWithAMeshBecomePiecesInChildOrder) {
    Breakable* b = Make("m-mm");
    ASSERT_EQ(b->pieces.size(), 3u);
    const char* names[] = {"Part0", "Part2", "Part3"};
    for (std::size_t i = 0; i < 3; ++i) {
        BreakablePiece* piece = b->pieces[i].Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->gameObject().name, names[i]);
        EXPECT_NE(piece->GetComponent<DisposableObject>(), nullptr);
        ASSERT_TRUE(piece->rigidBody);
        // Kinematic keeps the piece in place although gravity is already switched on. Break just
        // has to release it.
        EXPECT_TRUE(piece->rigidBody->isKinematic());
        EXPECT_TRUE(piece->rigidBody->useGravity());
        ASSERT_TRUE(piece->collider);
        EXPECT_FALSE(piece->collider->isTrigger());
        EXPECT_EQ(piece->meshRenderer.Get(), piece->GetComponent<MeshRenderer>());
    }
    EXPECT_EQ(b->transform().Find("Part1")->GetComponent<BreakablePiece>(), nullptr);
}

TEST_F(BreakableWall, BreakThrowsEveryPieceLooseAndRemovesItAfterTwoSeconds) {
    Breakable* b = Make("mmm");
    Frames(1);
    // The references and places are copied before Break, so the checks do not depend on what it
    // does with the wall's own list.
    std::vector<Ref<BreakablePiece>> pieces = b->pieces;
    std::vector<Vector3> places;
    for (const auto& p : pieces) places.push_back(p->transform().position());
    b->Break();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        BreakablePiece* p = pieces[i].Get();
        EXPECT_EQ(p->gameObject().parent(), nullptr) << "detached";
        EXPECT_NEAR(Vector3::Distance(p->transform().position(), places[i]), 0, 1e-4) << "where it stood";
        EXPECT_FALSE(p->rigidBody->isKinematic());
        // The limits are 20 for speed and 2 for spin. The small additions allow for rounding.
        EXPECT_LE(p->rigidBody->velocity().Magnitude(), 20 + 1e-3);
        EXPECT_LE(p->rigidBody->angularVelocity().Magnitude(), 2 + 1e-4);
        EXPECT_TRUE(p->collider->enabled());
    }
    // The pieces must still exist at 1.95 seconds and be gone at 2.05, which brackets the two
    // second delay.
    Seconds(1.95);
    for (const auto& p : pieces) EXPECT_TRUE(p);
    Seconds(0.1);
    for (const auto& p : pieces) EXPECT_FALSE(p);
    EXPECT_TRUE(Ref<Breakable>(b)) << "the wall object itself stays";
    EXPECT_TRUE(errors.empty());
}

TEST_F(BreakableWall, WithoutMeshesThereAreNoPiecesAndBreakDoesNothing) {
    Breakable* b = Make("--");
    EXPECT_TRUE(b->pieces.empty());
    b->Break();
    Frames(1);
    EXPECT_EQ(b->gameObject().children().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BreakableWall, APieceDestroyedEarlyDropsItsScheduledRemoval) {
    Breakable* b = Make("m");
    b->Break();
    BreakablePiece* piece = b->pieces[0].Get();
    // The handle is saved first, because the piece is gone by the time the scheduled calls are
    // searched for it.
    const ObjectHandle handle = piece->Handle();
    world->Destroy(&piece->gameObject());
    // Destroy is followed by a frame, so the removal has been carried out before the list is
    // searched.
    Frames(1);
    for (const auto& call : Frameworks::Core::DelayedCaller::tweens()) EXPECT_NE(call.refer, handle);
}
