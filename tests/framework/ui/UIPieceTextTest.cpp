/*
 * Checks that a text piece handed out by a holder writes to its own text element, and that writing
 * without one raises an error. The first test points the template's textmesh at a Text on the same
 * object, writes through the piece that Show returns, and then looks at the template and the
 * second piece for unwanted changes.
 */
#include "framework/ui/UIPieceText.h"
#include <gtest/gtest.h>
#include "PieceFixture.h"

using namespace engine;
using Frameworks::UI::Utils::UIPieceHolder;
using Frameworks::UI::Utils::UIPieceText;

namespace {

class UIPieceTextTest : public PieceFixture {};

TEST_F(UIPieceTextTest, AHandedOutPieceWritesItsOwnTextNotTheTemplatesOrAnothers) {
    UIPieceText* prefab = Template<UIPieceText>();
    auto* label = prefab->gameObject().AddComponent<Text>();
    label->SetText("0");
    // The template refers to a Text on its own object. A piece that kept this pointer as it is
    // would write "+12" into the template, which the object comparison below would catch.
    prefab->textmesh = label;
    UIPieceHolder* h = Holder(prefab, 2);

    auto* piece = dynamic_cast<UIPieceText*>(&h->Show({0, 0, 10}, {}, 1, 100));
    ASSERT_NE(piece, nullptr) << "the ring keeps the template's piece type";
    piece->SetText("+12");
    piece->SetColor(Color::Red());

    EXPECT_EQ(&piece->textmesh->gameObject(), &piece->gameObject());
    EXPECT_EQ(piece->textmesh->text(), "+12");
    EXPECT_EQ(piece->textmesh->color, Color::Red());
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(label->color, Color::White());
    const auto& other = static_cast<const UIPieceText&>(*h->pieces[1]);
    EXPECT_EQ(other.textmesh->text(), "0");
}

TEST_F(UIPieceTextTest, WithoutATextElementWritingRaisesAnError) {
    GameObject* g = GameObject::Create("Bare");
    auto* piece = g->AddComponent<UIPieceText>();
    EXPECT_THROW(piece->SetText("1"), NullReferenceError);
    EXPECT_THROW(piece->SetColor(Color::Red()), NullReferenceError);
}

} // namespace
