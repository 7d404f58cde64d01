/*
 * Checks that PieceUI::Reset hides the pieces of its three holders. MakeHolder fills each holder
 * from a template, one Follow per holder brings a piece out, and the active flags are read before
 * and after Reset.
 */
#include <gtest/gtest.h>
#include "ScreensFixture.h"
#include "game/screens/PieceUI.h"
#include "game/screens/UIPieceOpponentName.h"

using namespace engine;
using Frameworks::UI::Utils::UIPiece;
using Frameworks::UI::Utils::UIPieceHolder;

namespace {

class PieceUITest : public ScreensFixture {
protected:
    // P is the component put on the template, so the same holder type can be given a derived
    // piece.
    template <class P = UIPiece>
    UIPieceHolder* MakeHolder(const char* name, GameObject* parent) {
        GameObject* t = GameObject::CreateTemplate(std::string(name) + "Piece");
        auto* piece = t->AddComponent<P>();
        piece->rectTransform = t->AddComponent<RectTransform>();
        piece->canvasGroup = t->AddComponent<CanvasGroup>();
        GameObject* g = MakeRect(name, parent, Stretch());
        // Inactive until the prefab and amount are set, because the pieces are made on activation:
        // the test reads pieces[0] without stepping a frame.
        g->SetActive(false);
        auto* holder = g->AddComponent<UIPieceHolder>();
        holder->piecePrefab = piece;
        holder->amount = 2;
        g->SetActive(true);
        return holder;
    }
};

TEST_F(PieceUITest, ResetHidesThePiecesOfAllThreeHolders) {
    auto* screen = MakeScreen<PieceUI>("PieceUI");
    GameObject* g = &screen->gameObject();
    // MakeScreen returns the object switched off, and a holder below it only becomes active in the
    // tree once this is on.
    g->SetActive(true);
    screen->numberPieceHolder = MakeHolder("Numbers", g);
    screen->rankPieceHolder = MakeHolder("Ranks", g);
    screen->opponentNamePieceHolder = MakeHolder<UIPieceOpponentName>("Names", g);
    EXPECT_NE(dynamic_cast<UIPieceOpponentName*>(screen->opponentNamePieceHolder->pieces[0].Get()), nullptr);

    Transform& target = GameObject::Create("Target")->transform();
    for (auto* h : {&screen->numberPieceHolder, &screen->rankPieceHolder, &screen->opponentNamePieceHolder})
        (*h)->Follow(target, {}, 1);
    int shown = 0;
    for (auto* h : {&screen->numberPieceHolder, &screen->rankPieceHolder, &screen->opponentNamePieceHolder})
        for (const auto& p : (*h)->pieces) shown += p->gameObject().activeSelf();
    // Each holder has an amount of 2 but shows one piece per Follow, hence 3.
    EXPECT_EQ(shown, 3);

    screen->Reset();
    for (auto* h : {&screen->numberPieceHolder, &screen->rankPieceHolder, &screen->opponentNamePieceHolder})
        for (const auto& p : (*h)->pieces) EXPECT_FALSE(p->gameObject().activeSelf()) << p->gameObject().name;
}

} // namespace
