/*
 * Runs drawing code in the immediate-mode step of a world and checks the commands it records, when
 * buttons count as clicked, and how long the GUI lives. A Drawer calls the test's lambda with the
 * current GUI each frame; once Frames returns, the test reads the list left by the last frame.
 * Drawing measures y from the top of the screen while pointer events measure it from the bottom,
 * so tests turn one into the other with 600 - y.
 */
#include "engine/debuggui/DebugGui.h"
#include <functional>
#include <memory>
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "support/WorldFixture.h"

using namespace engine;
using Kind = DebugGuiCommand::Kind;

namespace {

// Runs the given drawing in the immediate-mode step.
class Drawer : public Behaviour {
public:
    std::function<void(DebugGui&)> draw;
    void OnImmediateGui() override {
        // The callable is assigned only after the component has been added, so an empty one is
        // skipped; calling it would throw.
        if (draw) draw(DebugGui::Current());
    }
};

class DebugGuiTest : public WorldFixture {
protected:
    WorldOptions MakeOptions() override {
        WorldOptions o;
        // The pointer tests convert y with a literal 600, so the height here and those numbers
        // must change together.
        o.screenWidth = 1000;
        o.screenHeight = 600;
        return o;
    }
    // The callable is stored and run again in each later frame, so whatever it captures by
    // reference must stay alive for as long as frames are run.
    Drawer* MakeDrawer(std::function<void(DebugGui&)> draw) {
        auto* d = GameObject::Create("Drawer")->AddComponent<Drawer>();
        d->draw = std::move(draw);
        return d;
    }
    void Pointer(InputEvent::Type type, float x, float y) { PushPointer(type, x, y); }
    // A span does not own its commands, so fetch it again after running a frame instead of keeping
    // an old one.
    std::span<const DebugGuiCommand> Commands() { return DebugGui::For(*world).commands(); }
};

} // namespace

TEST_F(DebugGuiTest, RecordsEachCallWithItsRectUnderTheMatrixAndTheColour) {
    Texture2D texture(1, 1);
    MakeDrawer([&](DebugGui& gui) {
        gui.Label({10, 20, 100, 30}, "plain");
        // Matrix and colour affect only the calls that follow. The label above keeps its rect and
        // white, while the button's 10, 20, 100, 30 is recorded as 20, 40, 200, 60 with its font
        // size doubled.
        gui.SetMatrix(Matrix4x4::Scale({2, 2, 1}));
        gui.SetColor(Color(1, 0, 0, 0.5f));
        gui.Button({10, 20, 100, 30}, "scaled");
        gui.DrawTexture({0, 0, 5, 5}, texture);
    });
    Frames(2);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::Label);
    EXPECT_EQ(commands[0].text, "plain");
    EXPECT_EQ(commands[0].rect, Rect(10, 20, 100, 30));
    EXPECT_EQ(commands[0].color, Color::White());
    EXPECT_FLOAT_EQ(commands[0].fontSize, DebugGui::FONT_SIZE);
    EXPECT_EQ(commands[1].kind, Kind::Button);
    EXPECT_EQ(commands[1].rect, Rect(20, 40, 200, 60));
    EXPECT_EQ(commands[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(commands[1].fontSize, 2 * DebugGui::FONT_SIZE);
    EXPECT_EQ(commands[2].kind, Kind::Texture);
    EXPECT_EQ(commands[2].rect, Rect(0, 0, 10, 10));
    EXPECT_EQ(commands[2].texture.Get(), &texture);
}

TEST_F(DebugGuiTest, EachFrameStartsWithAnEmptyListIdentityMatrixAndWhite) {
    int frame = 0;
    Matrix4x4 seen;
    Color seenColor;
    MakeDrawer([&](DebugGui& gui) {
        // Read before the lambda changes anything, so in the second frame these show whether the
        // first frame's scale of 3 and black leaked through.
        seen = gui.GetMatrix();
        seenColor = gui.color();
        gui.SetMatrix(Matrix4x4::Scale({3, 3, 1}));
        gui.SetColor(Color::Black());
        if (++frame == 1) gui.Label({0, 0, 1, 1}, "only on the first frame");
    });
    Frames(1);
    EXPECT_EQ(Commands().size(), 1u);
    Frames(1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(seen, Matrix4x4::Identity());
    EXPECT_EQ(seenColor, Color::White());
}

TEST_F(DebugGuiTest, AButtonIsClickedOnlyByAReleaseOverItInTopDownSpace) {
    // A button in the top-left corner, drawn at twice the size: pixels 0..200 by 0..100 from the top.
    int clicks = 0;
    MakeDrawer([&](DebugGui& gui) {
        gui.SetMatrix(Matrix4x4::Scale({2, 2, 1}));
        if (gui.Button({0, 0, 100, 50}, "Top")) ++clicks;
    });
    Frames(1);
    // 600 - 80 is 80 pixels below the top edge. The point 150, 80 lies inside the scaled 200 by
    // 100 button but outside the unscaled 100 by 50 one, so the hit test has to apply the matrix.
    Pointer(InputEvent::Type::Down, 150, 600 - 80);
    Frames(1);
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    Frames(3);
    EXPECT_EQ(clicks, 0) << "holding does not click";
    Pointer(InputEvent::Type::Up, 150, 600 - 80);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // The recorded command carries the click too, for the frame of the release only; one frame
    // later it is false again.
    EXPECT_TRUE(Commands()[0].clicked);
    Frames(1);
    EXPECT_EQ(clicks, 1) << "once per release";
    EXPECT_FALSE(Commands()[0].clicked);

    // The same spot measured from the bottom is not on the button.
    Pointer(InputEvent::Type::Down, 150, 80);
    Frames(1);
    Pointer(InputEvent::Type::Up, 150, 80);
    Frames(1);
    // Past the scaled width.
    Pointer(InputEvent::Type::Down, 250, 600 - 80);
    Frames(1);
    Pointer(InputEvent::Type::Up, 250, 600 - 80);
    Frames(1);
    // Neither pair adds a click: 80 from the bottom is 520 from the top, far below the button's
    // edge at 100, and x 250 is past its scaled width of 200.
    EXPECT_EQ(clicks, 1);
}

TEST_F(DebugGuiTest, LayoutStacksRowsDownTheAreaAtItsWidth) {
    MakeDrawer([](DebugGui& gui) {
        gui.BeginLayout({0, 0, 300, 600});
        gui.LayoutLabel("one");
        gui.LayoutButton("two");
        gui.LayoutLabel("three");
    });
    Frames(2);
    const auto c = Commands();
    ASSERT_EQ(c.size(), 3u);
    const float label = DebugGui::LAYOUT_LABEL_HEIGHT, button = DebugGui::LAYOUT_BUTTON_HEIGHT,
                gap = DebugGui::LAYOUT_SPACING;
    // Each row starts where the one before ended plus one spacing, so the third is at label + gap
    // + button + gap. The width is the area's 300 whatever the text.
    EXPECT_EQ(c[0].rect, Rect(0, 0, 300, label));
    EXPECT_EQ(c[1].rect, Rect(0, label + gap, 300, button));
    EXPECT_EQ(c[2].rect, Rect(0, label + gap + button + gap, 300, label));
    EXPECT_EQ(c[1].kind, Kind::Button);
}

TEST_F(DebugGuiTest, ARecordedTextureReadsNullOnceItIsGone) {
    auto texture = std::make_unique<Texture2D>(1, 1);
    MakeDrawer([&](DebugGui& gui) {
        if (texture) gui.DrawTexture({0, 0, 1, 1}, *texture);
    });
    Frames(2);
    ASSERT_EQ(Commands().size(), 1u);
    // No frame runs after this, so the command read next is the one recorded while the texture
    // existed; its reference must turn null and not dangle.
    texture.reset();
    EXPECT_EQ(Commands()[0].texture.Get(), nullptr);
}

TEST_F(DebugGuiTest, TheGuiBelongsToItsWorld) {
    DebugGui& gui = DebugGui::For(*world);
    EXPECT_EQ(&DebugGui::Current(), &gui);
    EXPECT_EQ(DebugGui::Find(*world), &gui);
}

TEST_F(DebugGuiTest, ANewWorldGetsAGuiOfItsOwn) {
    DebugGui* first = &DebugGui::For(*world);
    first->Label({0, 0, 1, 1}, "old");
    // The old world is destroyed before the new one is built; assigning directly would let both
    // exist for a moment. From here on, first must not be used.
    world.reset();
    world = std::make_unique<World>(MakeOptions());
    world->CreateScene("Again");
    // Find has to be asked before For, because For creates the GUI when the world has none, while
    // Find only looks.
    EXPECT_EQ(DebugGui::Find(*world), nullptr) << "the old world's GUI went with it";
    EXPECT_TRUE(DebugGui::For(*world).commands().empty());
}
