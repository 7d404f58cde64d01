/*
 * Checks that a TextSync copies the string of targetText into text once per frame. The copy goes
 * one way and carries nothing but the string, and it pauses without an error while either end is
 * missing.
 */
#include "framework/ui/TextSync.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Utils::TextSync;

namespace {

class TextSyncTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        source = GameObject::Create("Source")->AddComponent<Text>();
        mirror = GameObject::Create("Mirror")->AddComponent<Text>();
        GameObject* g = GameObject::Create("Sync");
        // Kept inactive until both references are set, so the component never starts with half of
        // its pair.
        g->SetActive(false);
        sync = g->AddComponent<TextSync>();
        sync->text = mirror;
        sync->targetText = source;
        g->SetActive(true);
    }
    Text* source = nullptr;
    Text* mirror = nullptr;
    TextSync* sync = nullptr;
};

TEST_F(TextSyncTest, MirrorsTheTargetEveryFrame) {
    source->SetText("Level 3");
    mirror->SetText("old");
    EXPECT_EQ(mirror->text(), "old") << "nothing before the frame";
    Frames(1);
    EXPECT_EQ(mirror->text(), "Level 3");
    source->SetText("مرحلة ٤");
    Frames(1);
    EXPECT_EQ(mirror->text(), "مرحلة ٤");
    // The source has not changed since the last frame, yet the edit is overwritten, so the copy
    // cannot depend on the source changing.
    mirror->SetText("changed by hand");
    Frames(1);
    EXPECT_EQ(mirror->text(), "مرحلة ٤") << "the mirror follows the target, not the other way";
    source->SetText("");
    Frames(1);
    EXPECT_EQ(mirror->text(), "");
}

// Colour and size are set on the source to values unlike the defaults, which the mirror must keep.
TEST_F(TextSyncTest, OnlyTheStringIsCopied) {
    source->SetText("7");
    source->color = Color::Red();
    source->SetFontSize(80);
    Frames(1);
    EXPECT_EQ(mirror->text(), "7");
    EXPECT_EQ(mirror->color, Color::White());
    EXPECT_EQ(mirror->fontSize(), Text::DEFAULT_FONT_SIZE);
}

TEST_F(TextSyncTest, AMissingOrDestroyedTextStopsTheMirrorQuietly) {
    source->SetText("a");
    Frames(1);
    world->DestroyImmediate(&source->gameObject());
    Frames(2);
    EXPECT_EQ(mirror->text(), "a");
    // Gives the sync a live target again, so that the missing text is the only thing left to stop
    // it.
    sync->targetText = mirror;
    sync->text = nullptr;
    Frames(1);
    EXPECT_TRUE(errors.empty());
}

} // namespace
