#pragma once
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>
#include "engine/core/FrameSystem.h"
#include "engine/debuggui/DebugGuiCommand.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;
class World;

// The immediate-mode debug GUI of one world, called from the immediate-mode
// drawing step (Component::OnImmediateGui). Rects are in GUI units with x, y
// the top-left corner, origin at the top-left of the screen and y down; the
// drawing matrix maps them to screen pixels (a uniform scale lays a screen
// out in fewer or more units). Every call is recorded as a command; the list
// holds one frame's commands, from the start of the frame (the pointer step,
// where matrix, colour and layout go back to identity, white and the whole
// screen) to the start of the next, so a backend draws it at the end of the
// frame and tests read it headless. No allocation per frame once warm.
class DebugGui : public FrameSystem {
public:
    // Text height in GUI units.
    static constexpr float FONT_SIZE = 14;
    // Rows of the automatic layout, in GUI units.
    static constexpr float LAYOUT_LABEL_HEIGHT = 22;
    static constexpr float LAYOUT_BUTTON_HEIGHT = 30;
    static constexpr float LAYOUT_SPACING = 4;

    // The world's GUI, made and registered with the world on first use (the
    // world must be the current one); it is removed and destroyed with the world.
    static DebugGui& For(World& world);
    // The world's GUI if it has been made, else nullptr.
    static DebugGui* Find(World& world);
    // For(World::Current()).
    static DebugGui& Current();

    explicit DebugGui(World& world);
    DebugGui(const DebugGui&) = delete;
    DebugGui& operator=(const DebugGui&) = delete;

    const Matrix4x4& GetMatrix() const { return _matrix; }
    void SetMatrix(const Matrix4x4& matrix) { _matrix = matrix; }
    Color color() const { return _color; }
    void SetColor(Color value) { _color = value; }

    void Label(Rect rect, std::string_view text);
    // True when the primary pointer was released over the button this frame.
    bool Button(Rect rect, std::string_view text);
    // Stretches the texture over the rect, tinted by the GUI colour.
    void DrawTexture(Rect rect, const Texture2D& texture);

    // Automatic layout: rows stacked from the top of `area` downward, each as
    // wide as the area. The area is the whole screen at the start of a frame.
    void BeginLayout(Rect area);
    void LayoutLabel(std::string_view text);
    bool LayoutButton(std::string_view text);

    // A GUI rect in screen pixels (top-left origin, y down): the bounding box
    // of its corners under the matrix.
    Rect ToScreen(Rect rect) const;

    // This frame's commands in call order; valid until the next call.
    std::span<const DebugGuiCommand> commands() const { return {_commands.data(), _count}; }

    void OnPointerFrame() override;

private:
    DebugGuiCommand& Record(DebugGuiCommand::Kind kind, Rect rect, std::string_view text);
    Rect NextRow(float height);

    World& _world;
    Matrix4x4 _matrix = Matrix4x4::Identity();
    Color _color = Color::White();
    Rect _layoutArea;
    float _layoutCursor = 0;
    std::vector<DebugGuiCommand> _commands;
    std::size_t _count = 0;
};

} // namespace engine
